// Bobs up and down on the water from where it was made, each one at its own phase.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace World {

class WaterBob : public engine::Behaviour {
public:
    float height = 0.1f; // metres
    float period = 1;    // how fast: radians of the swing per second

    void Awake() override;
    void Update() override;

private:
    glm::vec3 initialPosition_{0.f};
    float offset_ = 0; // -1..1 seconds
};

} // namespace World
