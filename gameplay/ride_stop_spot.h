// A place behind the finish line where one carrier stops and claps.
#pragma once

#include "engine/core/behaviour.h"

namespace Gameplay {

class RideStopSpot : public engine::Behaviour {
public:
    bool Occupied = false; // taken by the carrier that picked it
};

} // namespace Gameplay
