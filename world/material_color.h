// Gives its renderer its own copy of the material in one "_Color".
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec4.hpp>

namespace World {

class MaterialColor : public engine::Behaviour {
public:
    glm::vec4 Color{1.f};

    void Start() override;
};

} // namespace World
