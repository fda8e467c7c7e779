/*
 * Sways an object vertically on a sine of time around the position stored at Awake.
 */
#include "world/water_bob.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

namespace World {

void WaterBob::Awake() {
    initialPosition_ = transform().Position();
    // Maps a 0..1 draw onto 1..-1, so 0.25 gives 0.5.
    offset_ = 1 - 2 * engine::Random::Value();
}

void WaterBob::Update() {
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    // Works from the stored start, not the current position, so error never builds up, but moves
    // made elsewhere are overwritten.
    transform().SetPosition(initialPosition_ -
                            glm::vec3(0, 1, 0) * std::sin((t + offset_) * period) * height);
}

} // namespace World
