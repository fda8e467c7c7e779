// Lays out a pole barrier from its half span: the caps at either end, the pole between them and the
// height of the part that follows the span. A layout aid for building the template; the running game
// never changes it.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

namespace World {

class ObstacleLengthSetter : public engine::Behaviour {
public:
    float capDistanceFromCenter = 4;
    engine::Transform* cap1 = nullptr;
    engine::Transform* cap2 = nullptr;
    engine::Transform* pole = nullptr;
    float poleScaleMultiplier = 1;
    engine::Transform* obstacle = nullptr;
    float obstacleHeightOffset = 1;

    // Applies the values to the parts; the template calls it once its parts exist.
    void Apply();
};

} // namespace World
