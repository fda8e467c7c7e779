/*
 * Adds a fixed step per call, so repeated calls accumulate.
 */
#include "world/local_move_fx.h"

#include "engine/core/transform.h"

namespace World {

void LocalMoveFx::Move() {
    transform().SetLocalPosition(transform().LocalPosition() + transform().Forward() * kDistance);
}

} // namespace World
