/*
 * Marks a free stop spot as occupied on departure and sends the carrier's agent there, or claps at
 * once when there is none.
 */
#include "gameplay/spot_search_state.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "gameplay/ride_stop_spot.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void SpotSearchState::Enter() {
    RideStopSpot* free = RideStopSpot::FurthestFree();
    if (!free) {
        Rideable()->Clap();
        return;
    }
    Rideable()->agent->SetDestination(free->transform().Position());
    free->Occupied = true;
}

void SpotSearchState::Update() {
    engine::NavMeshAgent& agent = *Rideable()->agent;
    // Disabling the agent makes this test fail afterwards, so arrival claps once.
    if (agent.Enabled() && agent.RemainingDistance() < 0.2f) {
        agent.SetEnabled(false);
        Rideable()->Clap();
    }
}

} // namespace Gameplay
