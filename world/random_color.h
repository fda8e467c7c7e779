// Colours its renderer by the level: the level index picks one of the colours in turn.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec4.hpp>
#include <vector>

namespace World {

class RandomColor : public engine::Behaviour {
public:
    std::vector<glm::vec4> Colors; // must not be empty

    void Start() override;
};

} // namespace World
