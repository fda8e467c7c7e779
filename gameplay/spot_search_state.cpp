#include "gameplay/spot_search_state.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "gameplay/ride_stop_spot.h"
#include "gameplay/rideable.h"

#include <algorithm>

namespace Gameplay {

void SpotSearchState::Enter() {
    std::vector<RideStopSpot*> spots = engine::FindObjectsOfType<RideStopSpot>();
    std::stable_sort(spots.begin(), spots.end(), [](RideStopSpot* a, RideStopSpot* b) {
        return a->transform().Position().z > b->transform().Position().z;
    });
    const auto free = std::find_if(spots.begin(), spots.end(), [](RideStopSpot* s) { return !s->Occupied; });
    if (free == spots.end()) {
        Rideable()->Clap();
        return;
    }
    Rideable()->agent->SetDestination((*free)->transform().Position());
    (*free)->Occupied = true;
}

void SpotSearchState::Update() {
    engine::NavMeshAgent& agent = *Rideable()->agent;
    if (agent.Enabled() && agent.RemainingDistance() < 0.2f) {
        agent.SetEnabled(false);
        Rideable()->Clap();
    }
}

} // namespace Gameplay
