// The engine's sound service: engine.Service<AudioSystem>(). It starts on the silent backend, so headless
// runs and tests never touch a device; the windowed game calls OpenDevice(), which falls back to silence
// when the device cannot open. A master volume and a mute apply to every voice, also those already playing.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Sound through SDL_mixer; false (and still silent) when the device cannot open. Stops what is playing.
    bool OpenDevice();
    // Puts `backend` in place; what was playing stops.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    // `volume` 0..1 before the master volume. Returns 0 when nothing could play.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1, bool loop = false);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);

    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool Muted() const { return muted_; }
    void SetMuted(bool muted);

    // Voices feel real time: a frozen game does not hold its sounds.
    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    struct Voice {
        VoiceId id;
        float volume; // before master volume and mute
    };
    float Effective(float volume) const;
    void ApplyMaster();
    void StopAll();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    bool muted_ = false;
};

} // namespace engine
