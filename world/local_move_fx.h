// Each time it is switched on, its local position moves 50 units along its forward direction.
#pragma once

#include "engine/core/behaviour.h"

namespace World {

class LocalMoveFx : public engine::Behaviour {
public:
    static constexpr float kDistance = 50;

    void OnEnable() override;
};

} // namespace World
