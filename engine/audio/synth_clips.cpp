/*
 * Computes short mono sound effects sample by sample. Tones advance a phase for each sample and
 * are shaped by Envelope; noise goes through a one-pole low-pass filter, whose running value is
 * kept in low. Each effect ends in Finish, which fades the edges and sets the peak, so amplitudes
 * within an effect matter only relative to one another. The noise seeds are fixed, so repeated
 * calls build the same sound.
 */
#include "engine/audio/synth_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = SynthClips::kSampleRate;

// A xorshift generator. The state must start nonzero, since zero would stay zero for good.
struct Noise {
    uint32_t state;
    float Next() { // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dropping the low 8 bits leaves 24, which a float holds exactly: 0 maps to -1 and the
        // largest value to just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
    }
};

size_t FramesFor(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}
float TimeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Quick rise over `attack` seconds, exponential fall with time constant `decay`.
float Envelope(float t, float attack, float decay) {
    // With an attack of 0.01 and a decay of 0.18 the level is 0.5 at 0.005 s, 1 at 0.01 s and
    // about 0.37 at 0.19 s.
    const float rise = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    return rise * std::exp(-std::max(0.f, t - attack) / decay);
}

// Fades the first millisecond and the last 5 ms so nothing clicks, then scales to a peak of 0.8.
std::shared_ptr<AudioClip> Finish(const char* name, std::vector<float> samples) {
    // Limiting both fades to the sample count lets a very short clip be faded over its whole
    // length.
    const size_t fadeIn = std::min(samples.size(), FramesFor(0.001f));
    const size_t fadeOut = std::min(samples.size(), FramesFor(0.005f));
    float peak = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t fromEnd = samples.size() - 1 - i;
        if (i < fadeIn) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        if (fromEnd < fadeOut) samples[i] *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
        // The peak is measured after the fades, so the gain fits the samples that are really kept.
        peak = std::max(peak, std::abs(samples[i]));
    }
    // A clip of zeros stays silent instead of dividing by zero.
    const float gain = peak > 0 ? 0.8f / peak : 0.f;
    for (float& v : samples)
        v *= gain;
    return std::make_shared<AudioClip>(name, std::move(samples), SynthClips::kSampleRate, 1);
}

// A tone with a few odd harmonics: brighter than a sine, softer than a square.
float Bright(float phase) {
    return std::sin(phase) + 0.3f * std::sin(3 * phase) + 0.12f * std::sin(5 * phase);
}

float Triangle(float phase) {
    const float x = phase / kTwoPi;
    // The distance to the nearest whole turn runs from 0 to 0.5, so the wave is -1 at phase 0 and
    // 1 half a turn later.
    return 4 * std::abs(x - std::floor(x + 0.5f)) - 1;
}

float Saw(float phase) {
    const float x = phase / kTwoPi;
    // Rises from 0 at phase 0 toward 1, drops to -1 at half a turn and climbs back to 0.
    return 2 * (x - std::floor(x + 0.5f));
}

// Appends a note whose phase runs continuously, so notes join without a step.
void Note(std::vector<float>& out, float& phase, float frequency, float seconds, float decay,
          float (*wave)(float)) {
    const size_t n = FramesFor(seconds);
    for (size_t i = 0; i < n; ++i) {
        // The envelope restarts with each note, while the phase lives in the caller's variable and
        // carries on.
        out.push_back(wave(phase) * Envelope(TimeOf(i), 0.004f, decay));
        phase += kTwoPi * frequency / kRate;
    }
}

} // namespace

std::shared_ptr<AudioClip> SynthClips::CoinPick() {
    std::vector<float> s;
    float phase = 0;
    Note(s, phase, 987.77f, 0.07f, 0.2f, Bright);  // B5
    Note(s, phase, 1318.5f, 0.22f, 0.08f, Bright); // E6
    return Finish("coin", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Whoosh() {
    const size_t n = FramesFor(0.4f);
    std::vector<float> s(n);
    Noise noise{0x1234567u};
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float bell = std::sin(std::numbers::pi_v<float> * u); // rises and falls
        // The cutoff sweeps from 300 Hz at the start up to 3800 Hz in the middle and back down.
        const float cutoff = 300 + 3500 * bell * bell;
        // Turns the cutoff into the filter's step: the higher the cutoff, the closer k is to 1 and
        // the more closely low follows the noise.
        const float k = 1 - std::exp(-kTwoPi * cutoff / kRate);
        low += k * (noise.Next() - low);
        s[i] = low * bell;
    }
    return Finish("whoosh", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Splash() {
    const size_t n = FramesFor(0.7f);
    std::vector<float> s(n);
    Noise noise{0xBADC0DEu};
    // A dropAge of 1 is past the 0.03 s a droplet lasts, so none sounds until the noise sets one
    // off.
    float low = 0, dropPhase = 0, dropFrequency = 0, dropAge = 1;
    for (size_t i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        // Starts at 5200 Hz and sinks toward 200, so the splash grows duller as it fades.
        const float cutoff = 200 + 5000 * std::exp(-t / 0.12f);
        const float k = 1 - std::exp(-kTwoPi * cutoff / kRate);
        low += k * (noise.Next() - low);
        float v = low * Envelope(t, 0.01f, 0.18f);
        // Droplets: short rising chirps, now and then.
        if (noise.Next() > 0.9993f) {
            // Noise passes 0.9993 about once in 2900 samples. The next draw picks a starting pitch
            // between 900 and 2300 Hz, and a new droplet replaces one still sounding.
            dropAge = 0;
            dropFrequency = 900 + 700 * (noise.Next() + 1);
        }
        if (dropAge < 0.03f) {
            v += 0.25f * std::sin(dropPhase) * (1 - dropAge / 0.03f) * std::exp(-t / 0.4f);
            // The pitch climbs with age, to 1.6 times its start by 0.03 s.
            dropPhase += kTwoPi * dropFrequency * (1 + dropAge * 20) / kRate;
            dropAge += 1 / kRate;
        }
        s[i] = v;
    }
    return Finish("splash", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Pop() {
    const size_t n = FramesFor(0.09f);
    std::vector<float> s(n);
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        s[i] = std::sin(phase) * Envelope(t, 0.002f, 0.025f);
        // The pitch glides from 380 to 1280 Hz. Summing the phase step by step keeps the wave
        // continuous while its frequency changes.
        phase += kTwoPi * (380 + 900 * t / 0.09f) / kRate;
    }
    return Finish("pop", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Click() {
    const size_t n = FramesFor(0.025f);
    std::vector<float> s(n);
    Noise noise{0xC11Cu};
    for (size_t i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        // The tone's frequency is constant, so its phase can come straight from the time.
        s[i] = (0.6f * std::sin(kTwoPi * 2200 * t) + 0.4f * noise.Next()) * Envelope(t, 0.0005f, 0.004f);
    }
    return Finish("click", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Success() {
    std::vector<float> s;
    float phase = 0;
    for (float f : {523.25f, 659.25f, 783.99f})
        Note(s, phase, f, 0.1f, 0.15f, Triangle);   // C5 E5 G5
    // Held four times as long as the notes before it, on the same running phase.
    Note(s, phase, 1046.5f, 0.4f, 0.18f, Triangle); // C6
    return Finish("success", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::FailBuzz() {
    std::vector<float> s;
    float phase = 0;
    Note(s, phase, 146.83f, 0.22f, 0.5f, Saw); // D3
    Note(s, phase, 110.f, 0.38f, 0.25f, Saw);  // A2
    // Soften the saw's top so it buzzes instead of rasping.
    float low = 0;
    // The cutoff is fixed, so k is worked out once. The loop filters in place: each sample moves
    // low a step and is then replaced by it.
    const float k = 1 - std::exp(-kTwoPi * 1800 / kRate);
    for (float& v : s)
        v = low += k * (v - low);
    return Finish("fail", std::move(s));
}

std::shared_ptr<AudioClip> SynthClips::Footstep() {
    const size_t n = FramesFor(0.14f);
    std::vector<float> s(n);
    Noise noise{0xF007u};
    float phase = 0, low = 0;
    const float k = 1 - std::exp(-kTwoPi * 400 / kRate);
    for (size_t i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        low += k * (noise.Next() - low);
        // The filter takes much of the noise's strength, and the weight of 1.5 gives some of it
        // back beside the sine.
        s[i] = (std::sin(phase) + 1.5f * low) * Envelope(t, 0.003f, 0.035f);
        // The thud sinks from 90 to 50 Hz over the length of the clip.
        phase += kTwoPi * (90 - 40 * t / 0.14f) / kRate;
    }
    return Finish("footstep", std::move(s));
}

} // namespace engine
