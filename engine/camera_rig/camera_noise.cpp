#include "engine/camera_rig/camera_noise.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Weights sum to 1, so each channel stays within its amplitude.
constexpr float kOctaveWeight[3] = {0.6f, 0.3f, 0.1f};
constexpr float kOctaveFrequency[3] = {1.f, 2.137f, 4.371f};

// A phase in [0, 2π) per channel and octave, spread by an integer hash.
float Phase(uint32_t seed, uint32_t channel, uint32_t octave) {
    uint32_t h = seed * 0x9E3779B9u ^ (channel * 0x85EBCA6Bu + octave * 0xC2B2AE35u + 0x27D4EB2Fu);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24) * 2.f * std::numbers::pi_v<float>;
}

float Channel(uint32_t seed, uint32_t channel, float frequency, double time) {
    float sum = 0.f;
    for (uint32_t k = 0; k < 3; ++k) {
        const double angle = 2.0 * std::numbers::pi * frequency * kOctaveFrequency[k] * time;
        sum += kOctaveWeight[k] * static_cast<float>(std::sin(angle + Phase(seed, channel, k)));
    }
    return sum;
}

} // namespace

CameraNoise::Offset CameraNoise::Sample(double time) const {
    Offset out;
    for (uint32_t axis = 0; axis < 3; ++axis) {
        out.position[axis] = AmplitudeGain * positionAmplitude[axis] * Channel(seed, axis, frequency, time);
        out.rotation[axis] =
            AmplitudeGain * rotationAmplitude[axis] * Channel(seed, axis + 3, frequency, time);
    }
    return out;
}

} // namespace engine
