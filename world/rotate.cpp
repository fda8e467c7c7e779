/*
 * Scales the turn by frame time, so the speed is independent of frame rate.
 */
#include "world/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace World {

void Rotate::Update() {
    transform().Rotate(Speed * engine::Time::DeltaTime());
}

} // namespace World
