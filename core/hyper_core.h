// Small services the screens lean on: the frame rate, the click sound, haptics and delayed sounds.
#pragma once

#include "core/singleton.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/platform/haptics_backend.h"

#include <memory>

namespace engine {
class AudioSource;
}

namespace Kernel {

class HyperCore : public Singleton<HyperCore> {
public:
    bool Debug = true;
    bool AutoSave = true;
    int TargetFrameRate = 60;
    static inline bool autoSaveSubscribed = false;

    void Awake() override;

    static void Vibrate(engine::HapticKind kind);
    // (Re)starts the click sound held by the audio source beside the instance.
    static void Click();
    // Plays `clip` once over other sounds, after `delay` seconds of game time when it is positive.
    static void Play(std::shared_ptr<const engine::AudioClip> clip, float delay);

private:
    engine::Routine PlayLater(std::shared_ptr<const engine::AudioClip> clip, float delay);
    engine::AudioSource* Source();
};

} // namespace Kernel
