/*
 * Takes the carrier away from navigation and physics, so neither moves it while the kiss plays.
 */
#include "gameplay/ride_kiss_state.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void RideKissState::Enter() {
    Rideable()->agent->SetEnabled(false);
    Rideable()->body->SetKinematic(true);
    Rideable()->animator->SetTrigger("Kiss");
}

} // namespace Gameplay
