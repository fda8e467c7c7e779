// Smooth hand-held shake of a virtual camera: a few sines per axis at unrelated frequencies.
//
// The gains scale a fixed profile: AmplitudeGain the size, FrequencyGain the speed. Both 0 is still.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

struct CameraNoise {
    float AmplitudeGain = 1.f;
    float FrequencyGain = 1.f;
    glm::vec3 positionAmplitude{0.1f}; // metres at gain 1, along the camera's own axes
    glm::vec3 rotationAmplitude{1.f};  // degrees at gain 1, pitch (x), yaw (y), roll (z)
    float frequency = 1.f;             // base cycles per second at gain 1
    uint32_t seed = 0;                 // a different seed gives a different pattern

    struct Offset {
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f}; // Euler degrees
    };

    // The offset at `time`, the noise's own clock (advanced by seconds times FrequencyGain).
    Offset Sample(double time) const;
};

} // namespace engine
