// The game's short sounds, made in code: mono, 44.1 kHz, peaks at 0.8, fading in and out without clicks.
// The same call always makes the same samples.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>

namespace engine {

class SynthClips {
public:
    static constexpr int kSampleRate = 44100;

    static std::shared_ptr<AudioClip> CoinPick(); // a bright two-note blip
    static std::shared_ptr<AudioClip> Whoosh();   // noise swept up and down, for a throw
    static std::shared_ptr<AudioClip> Splash();   // filtered noise falling away, with droplets
    static std::shared_ptr<AudioClip> Pop();      // a short rising bubble
    static std::shared_ptr<AudioClip> Click();    // a tiny tick for buttons
    static std::shared_ptr<AudioClip> Success();  // a rising major arpeggio
    static std::shared_ptr<AudioClip> FailBuzz(); // two low falling buzzes
    static std::shared_ptr<AudioClip> Footstep(); // a soft low thud
};

} // namespace engine
