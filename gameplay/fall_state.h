// The rider landed on the floor in flight; the level fails shortly after.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class FallState : public PlayerStateBase {
public:
    void Enter() override;
};

} // namespace Gameplay
