// Each time it is switched on (or told to Move), its local position moves 50 units along its forward
// direction.
#pragma once

#include "engine/core/behaviour.h"

namespace World {

class LocalMoveFx : public engine::Behaviour {
public:
    static constexpr float kDistance = 50;

    void Move();
    void OnEnable() override { Move(); }
};

} // namespace World
