// The rider is knocked off its carrier and lands ahead; the level fails a second later.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class FallOffState : public PlayerStateBase {
public:
    float forwardFallDistance = 3; // how far ahead the rider lands

    void Enter() override;
};

} // namespace Gameplay
