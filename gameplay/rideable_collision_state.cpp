/*
 * Drops the rider and plays the carrier's fall; Rider() must still be set on entry.
 */
#include "gameplay/rideable_collision_state.h"

#include "gameplay/player.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void RideableCollisionState::Enter() {
    Rideable()->Rider()->FallOff();
    Rideable()->animator->SetTrigger("Fall");
}

} // namespace Gameplay
