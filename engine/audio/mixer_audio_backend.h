// Sound through SDL_mixer (opened with the device): each voice on a mixer channel, each clip converted once
// to the device's format (once more for every pitch it plays at, as the mixer has no pitch of its own).
#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32; // voices sounding at once

    // Null when the sound device cannot be opened (the reason goes to the log).
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    bool Audible() const override { return true; }

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        int sourceRate;
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend(const MixerLibrary& mix, int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int ChannelOf(VoiceId voice) const;

    const MixerLibrary& mix_;
    int frequency_;
    uint16_t format_;
    int channels_;
    std::vector<std::unique_ptr<Converted>> converted_;
    std::vector<VoiceId> channelVoice_ = std::vector<VoiceId>(kChannels, 0);
    VoiceId lastId_ = 0;
};

} // namespace engine
