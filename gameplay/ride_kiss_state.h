// The kiss ending of the video mode, on the carrier's side.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class RideKissState : public RideableStateBase {
public:
    void Enter() override;
};

} // namespace Gameplay
