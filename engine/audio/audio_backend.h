// Where the audio system's voices sound: the sound device, or nowhere for headless runs.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>

namespace engine {

// One playing sound; 0 is no voice. A voice id is never handed out twice.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `pitch` speeds the clip up (and raises it) or slows it down. Returns 0 when no voice is free.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Real seconds since the last call, for backends that keep time themselves.
    virtual void Advance(double /*seconds*/) {}
    // Whether anything can be heard.
    virtual bool Audible() const = 0;
};

} // namespace engine
