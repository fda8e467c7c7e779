// A place behind the finish line where one carrier stops and claps.
#pragma once

#include "engine/core/behaviour.h"

#include <vector>

namespace Gameplay {

class RideStopSpot : public engine::Behaviour {
public:
    bool Occupied = false; // taken by the carrier that picked it

    // The free spot furthest along the track (the first of those level with it), or null: carriers
    // reaching the finish ask in play, so the spots are kept in a list as they are enabled.
    static RideStopSpot* FurthestFree();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<RideStopSpot*> enabled_;
};

} // namespace Gameplay
