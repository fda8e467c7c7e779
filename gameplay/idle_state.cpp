/*
 * Keeps the agent off and the animator's speed at 0 for as long as the carrier waits with its
 * rider. Leaving turns the agent back on but does not restore the can-ride flag cleared on entry.
 */
#include "gameplay/idle_state.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void IdleState::Enter() {
    CarryAnimation();
    Rideable()->agent->SetEnabled(false);
    Rideable()->SetCanRide(false);
}

void IdleState::Update() {
    Rideable()->animator->SetFloat("Speed", 0);
}

void IdleState::Exit() {
    Rideable()->agent->SetEnabled(true);
}

} // namespace Gameplay
