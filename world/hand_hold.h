// A pointing hand that presses and holds, for ever on real time (so also while the game is frozen):
// 0.2 s, down to 0.8 of its size over 0.3 s, 1.6 s held, back over 0.2 s, 0.2 s; 2.5 s a press.
#pragma once

#include "engine/core/behaviour.h"

namespace World {

class HandHold : public engine::Behaviour {
public:
    static constexpr float kCycleSeconds = 2.5f;

    void Start() override;
};

} // namespace World
