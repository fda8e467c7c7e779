// The rider sits on a running carrier: parented to its seat, gliding into place.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class RidingState : public PlayerStateBase {
public:
    float snapSpeed = 10; // how fast the rider glides into the seat

    void Enter() override;
    void LateUpdate() override;
    void Exit() override;
};

} // namespace Gameplay
