// One state of a character's state machine: a component that is enabled exactly while it is current,
// so only the current state gets the frame hooks.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
struct Collision;
class Collider;
} // namespace engine

namespace Gameplay {

template <class T> class FsmState : public engine::Behaviour {
public:
    T* Context() const { return context_; }
    void SetContext(T* context) { context_ = context; }

    // Called by the machine only.
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void HandleInput() {}
    virtual void OnCollision(const engine::Collision&) {}
    virtual void OnTrigger(engine::Collider&) {}

private:
    T* context_ = nullptr;
};

} // namespace Gameplay
