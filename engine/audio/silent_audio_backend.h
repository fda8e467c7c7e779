// Plays nothing, but keeps each voice playing for as long as its clip would sound: headless runs and tests
// see the same play states as a player would.
#pragma once

#include "engine/audio/audio_backend.h"

#include <vector>

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Advance(double seconds) override;
    bool Audible() const override { return false; }

    // The volume a playing voice would sound at; -1 when it is not playing.
    float VoiceVolume(VoiceId voice) const;
    int PlayingCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        VoiceId id;
        double remaining; // seconds; looping voices never run out
        bool loop;
        float volume;
    };
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices_;
    VoiceId lastId_ = 0;
};

} // namespace engine
