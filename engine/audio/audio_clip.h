// A sound in memory: interleaved PCM samples held as floats in -1..1, a sample rate and a channel count.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    // 16-bit samples, scaled to -1..1.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::span<const int16_t> samples,
                                                int sampleRate, int channels);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Samples per channel.
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / sampleRate_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

} // namespace engine
