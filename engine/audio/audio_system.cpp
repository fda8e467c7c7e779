/*
 * Passes calls on to the backend in use and keeps its own list of voices with the volume each was
 * asked for. From that list a change of master volume or mute is worked out again for sounds
 * already playing, without losing their own levels. Update moves the backend's time on first, then
 * drops the voices it reports as ended.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Engine&) : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    StopAll();
}

bool AudioSystem::OpenDevice() {
    // With an audible backend in place a second call succeeds at once and leaves its sounds
    // playing.
    if (backend_->Audible()) return true;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open();
    if (!mixer) return false;
    UseBackend(std::move(mixer));
    return true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Has to come before the swap: the ids in voices_ belong to the old backend and mean nothing
    // to the new one.
    StopAll();
    backend_ = std::move(backend);
}

VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    const VoiceId id = backend_->Play(std::move(clip), Effective(volume), pitch, loop);
    if (id != 0) voices_.push_back({id, volume});
    return id;
}

void AudioSystem::Stop(VoiceId voice) {
    backend_->Stop(voice);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    return voice != 0 && backend_->IsPlaying(voice);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) {
            // The requested volume is stored unscaled, so that later master changes do not
            // multiply up.
            v.volume = volume;
            backend_->SetVolume(voice, Effective(volume));
        }
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    ApplyMaster();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyMaster();
}

void AudioSystem::Update(float, float unscaledDeltaTime) {
    backend_->Advance(unscaledDeltaTime);
    std::erase_if(voices_, [this](const Voice& v) { return !backend_->IsPlaying(v.id); });
}

float AudioSystem::Effective(float volume) const {
    // A voice at 0.5 under a master volume of 0.5 sounds at 0.25. Muting gives 0 but leaves
    // masterVolume_ alone, so unmuting restores the old level.
    return muted_ ? 0.f : std::clamp(volume, 0.f, 1.f) * masterVolume_;
}

void AudioSystem::ApplyMaster() {
    for (const Voice& v : voices_)
        backend_->SetVolume(v.id, Effective(v.volume));
}

void AudioSystem::StopAll() {
    for (const Voice& v : voices_)
        backend_->Stop(v.id);
    voices_.clear();
}

} // namespace engine
