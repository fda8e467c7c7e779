/*
 * Brings each clip into the form its readers count on: a rate and channel count of at least 1,
 * whole frames, and samples limited to -1..1. FromInt16 scales its input and then goes through the
 * same constructor.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)) {
    // Five samples in stereo become four, so Frames() times the channel count equals the sample
    // count.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_)); // whole frames only
    for (float& s : samples_)
        s = std::clamp(s, -1.f, 1.f);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const int16_t> samples,
                                                int sampleRate, int channels) {
    std::vector<float> converted(samples.size());
    // -32768 maps to exactly -1 and 32767 to just under 1.
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.f; });
    return std::make_shared<AudioClip>(std::move(name), std::move(converted), sampleRate, channels);
}

} // namespace engine
