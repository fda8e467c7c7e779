/*
 * Forwards a component's switching and routines to the engine, after checking that its object's
 * state allows it.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Behaviour::~Behaviour() {
    // Routines are stored under this pointer, so they must stop before it dangles. There may be no
    // engine left to ask.
    if (Engine::HasCurrent()) Engine::Current().Routines().StopAll(this);
}

Transform& Behaviour::transform() const {
    return gameObject_->transform();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!awakened_ || destroyed_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled)
        Engine::Current().EnableComponent(*this);
    else
        Engine::Current().DisableComponent(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // An inactive or destroyed component starts nothing and returns an empty handle.
    if (!gameObject_->ActiveInHierarchy() || destroyed_) return {};
    return Engine::Current().Routines().Start(std::move(routine), gameObject_, gameObject_->LivenessToken(),
                                              this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().Routines().Stop(handle);
}

void Behaviour::StartAgain() {
    if (!onEnableCalled_) started_ = false;
}

void Behaviour::StopAllRoutines() {
    Engine::Current().Routines().StopAll(this);
}

} // namespace engine
