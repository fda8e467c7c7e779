// The user's rider sits pinned to its starting carrier's seat before the run.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class UserRidingIdleState : public PlayerStateBase {
public:
    void Enter() override;
    void LateUpdate() override;
    void Exit() override;
};

} // namespace Gameplay
