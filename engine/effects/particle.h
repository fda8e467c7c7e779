// One live particle, as the simulation keeps it and a renderer reads it.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Particle {
    glm::vec3 position{0.f};       // world space, whatever the system's simulation space
    float size = 1.f;              // billboard edge length, metres
    glm::vec4 color{1.f};          // rgba
    float rotation = 0.f;          // billboard roll, degrees
    float remainingLifetime = 0.f; // seconds
    float startLifetime = 0.f;     // seconds

    // Simulation state: position and velocity in the system's simulation space, and the start values
    // the over-lifetime modules scale.
    glm::vec3 simulationPosition{0.f};
    glm::vec3 velocity{0.f};
    float startSize = 1.f;
    glm::vec4 startColor{1.f};
    float rotationSpeed = 0.f; // degrees per second

    // 0 at birth, 1 at death.
    float NormalizedAge() const {
        return startLifetime > 0.f ? 1.f - remainingLifetime / startLifetime : 1.f;
    }
};

} // namespace engine
