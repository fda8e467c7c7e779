/*
 * Enabled spots keep themselves in a shared list, which is scanned for the unoccupied one with the
 * greatest z.
 */
#include "gameplay/ride_stop_spot.h"

#include "engine/core/transform.h"

#include <algorithm>

namespace Gameplay {

RideStopSpot* RideStopSpot::FurthestFree() {
    RideStopSpot* furthest = nullptr;
    for (RideStopSpot* spot : enabled_)
        if (!spot->Occupied &&
            (!furthest || spot->transform().Position().z > furthest->transform().Position().z))
            furthest = spot;
    // The result is not marked here: until Occupied is set, another call returns the same spot.
    return furthest;
}

void RideStopSpot::OnEnable() {
    enabled_.push_back(this);
}

void RideStopSpot::OnDisable() {
    enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

} // namespace Gameplay
