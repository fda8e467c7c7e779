// The carrier ran into an obstacle: its rider falls off.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class RideableCollisionState : public RideableStateBase {
public:
    void Enter() override;
};

} // namespace Gameplay
