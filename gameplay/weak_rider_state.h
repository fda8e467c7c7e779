// A rider that slips off where it stands; only ever a starting state. It does not end the level.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class WeakRiderState : public PlayerStateBase {
public:
    void Enter() override;
};

} // namespace Gameplay
