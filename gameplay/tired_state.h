// The carrier's endurance ran out: it launches its rider and stops.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class TiredState : public RideableStateBase {
public:
    void Enter() override;
};

} // namespace Gameplay
