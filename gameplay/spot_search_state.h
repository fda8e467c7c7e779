// A riderless carrier past the finish line walks to the farthest free stop spot, or claps where it is.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class SpotSearchState : public RideableStateBase {
public:
    void Enter() override;
    void Update() override;
};

} // namespace Gameplay
