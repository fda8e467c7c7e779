// The carrier holds the user's rider, standing, before the run starts.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class IdleState : public RideableStateBase {
public:
    void Enter() override;
    void Update() override;
    void Exit() override;
};

} // namespace Gameplay
