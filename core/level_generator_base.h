// What the level flow sees of the part of a level scene that lays the level out: the level
// controller waits for its CompleteEvent before it seats the user's rider. World::LevelGenerator is
// the game's.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Controllers {

class LevelGeneratorBase : public engine::Behaviour {
public:
    // Once per level, after the track, obstacles, navigation mesh and first carriers exist.
    engine::Event<> CompleteEvent;
};

} // namespace Controllers
