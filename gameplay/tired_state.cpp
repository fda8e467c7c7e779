/*
 * Calls RiderTired before triggering the animation, so entering needs a rider on the carrier.
 */
#include "gameplay/tired_state.h"

#include "gameplay/player.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void TiredState::Enter() {
    Rideable()->Rider()->RiderTired();
    Rideable()->animator->SetTrigger("Tired");
}

} // namespace Gameplay
