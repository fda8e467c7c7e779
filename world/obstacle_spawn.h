// A point on a track tile that may place one obstacle when it first runs.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/template.h"

#include <vector>

namespace World {

class ObstacleSpawn : public engine::Behaviour {
public:
    std::vector<engine::Template> prefabs;
    // Probability of placing an obstacle; the level generator writes it for the tiles it places.
    float chance = 1;

    void Start() override;
};

} // namespace World
