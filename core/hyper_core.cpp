/*
 * Sets the frame rate and prepares haptics when the component wakes, then serves static calls for
 * vibration and sound. The sound calls go through the singleton instance and the audio source on
 * its object.
 */
#include "core/hyper_core.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"

namespace Kernel {

void HyperCore::Awake() {
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::Engine::Current().Service<engine::Haptics>().Initialize();
}

void HyperCore::Vibrate(engine::HapticKind kind) {
    engine::Engine::Current().Service<engine::Haptics>().Vibrate(kind);
}

// Adds the audio source on first need, so the object can be set up without one.
engine::AudioSource* HyperCore::Source() {
    engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
    if (!source) source = gameObject().AddComponent<engine::AudioSource>();
    return source;
}

void HyperCore::Click() {
    Instance()->Source()->Play();
}

void HyperCore::Play(std::shared_ptr<const engine::AudioClip> clip, float delay) {
    HyperCore* core = Instance();
    if (delay > 0)
        core->StartRoutine(core->PlayLater(std::move(clip), delay));
    else
        core->Source()->PlayOneShot(std::move(clip));
}

engine::Routine HyperCore::PlayLater(std::shared_ptr<const engine::AudioClip> clip, float delay) {
    // The routine holds its own shared pointer to the clip, which keeps the clip alive through the
    // wait.
    co_await engine::WaitSeconds{delay};
    Source()->PlayOneShot(std::move(clip));
}

} // namespace Kernel
