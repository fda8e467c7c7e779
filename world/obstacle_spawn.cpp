/*
 * Draws once against chance in Start and, on success, instantiates a random prefab under this
 * point.
 */
#include "world/obstacle_spawn.h"

#include "core/list_ex.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace World {

void ObstacleSpawn::Start() {
    if (engine::Random::Value() >= chance || prefabs.empty()) return;
    engine::Instantiate(Utils::ListEx::RandomElement(prefabs), &transform());
}

} // namespace World
