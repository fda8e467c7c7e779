// Drives its rigid body forward at 10 metres a second, step by physics step.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Rigidbody;
}

namespace World {

class MoveForward : public engine::Behaviour {
public:
    static constexpr float kSpeed = 10; // metres per second

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
};

} // namespace World
