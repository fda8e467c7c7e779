/*
 * Looks up the body once in Awake and moves it from FixedUpdate.
 */
#include "world/move_forward.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

namespace World {

void MoveForward::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody>();
}

void MoveForward::FixedUpdate() {
    // Scaled by the step length: a 0.02 s step moves the body 0.2 m.
    if (body_)
        body_->MovePosition(body_->Position() +
                            transform().Forward() * kSpeed * engine::Time::FixedDeltaTime());
}

} // namespace World
