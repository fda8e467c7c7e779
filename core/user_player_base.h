// What the level flow asks of the user's rider: to be seated on its starting carrier once the level
// is built, and to go when the game begins. Gameplay's UserPlayerController is the one.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/template.h"

namespace Controllers {

class UserPlayerBase : public engine::Behaviour {
public:
    // The level is built: seat the rider, idle, on a copy of `ridePrefab` (placed by the template).
    virtual void PreGo(const engine::Template& ridePrefab) = 0;
    // The game has begun: the run starts.
    virtual void Go() = 0;
};

} // namespace Controllers
