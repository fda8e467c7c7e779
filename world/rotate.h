// Turns about its own axes at a steady speed.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace World {

class Rotate : public engine::Behaviour {
public:
    glm::vec3 Speed{0.f}; // degrees per second about x, y and z

    void Update() override;
};

} // namespace World
