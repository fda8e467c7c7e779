// A carrier state without behaviour.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class RideableEmptyState : public RideableStateBase {};

} // namespace Gameplay
