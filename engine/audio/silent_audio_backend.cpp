/*
 * Imitates playback by counting down seconds: Play gives a voice its clip's length divided by the
 * pitch, Advance takes time off, and a voice counts as playing for as long as it is in the list.
 * Without calls to Advance no voice ends by itself.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch,
                                 bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    // A 3 second clip at pitch 2 lasts 1.5 seconds. The lower limit keeps a zero or negative pitch
    // from giving an endless or negative length.
    const double length = clip->Length() / std::clamp(pitch, 0.01f, 100.f);
    voices_.push_back({++lastId_, length, loop, volume});
    return lastId_;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void SilentAudioBackend::Advance(double seconds) {
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= seconds;
    // The small tolerance ends voices whose remaining time is just rounding error from repeated
    // subtraction.
    std::erase_if(voices_, [](const Voice& v) { return v.remaining <= 1e-9; });
}

float SilentAudioBackend::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.f;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

} // namespace engine
