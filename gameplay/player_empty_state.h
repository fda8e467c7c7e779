// A rider state without behaviour: others move the rider, or it waits.
#pragma once

#include "gameplay/player_state_base.h"

namespace Gameplay {

class PlayerEmptyState : public PlayerStateBase {};

} // namespace Gameplay
