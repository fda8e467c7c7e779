// A component that plays sounds on its object: one clip of its own (Play restarts it) and any number of
// overlapping one-shots. Its sounds stop when it is disabled or destroyed.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1; // 0..1, taken when a sound starts
    float pitch = 1;  // 2 plays twice as fast, an octave up
    bool loop = false;

    // (Re)starts `clip` from its beginning; one-shots go on.
    void Play();
    // Plays `oneShot` once over whatever already plays, at `volumeScale` × `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or any one-shot is sounding.
    bool IsPlaying() const;
    // Sounds of this source playing now, the clip and one-shots together.
    int PlayingCount() const;

    void OnDisable() override;

private:
    void Forget() const;

    VoiceId voice_ = 0;
    mutable std::vector<VoiceId> oneShots_;
};

} // namespace engine
