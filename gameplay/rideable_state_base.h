// Base of the carrier's states: reaches the carrier through Rideable().
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "gameplay/fsm_state.h"

namespace Gameplay {

class Rideable;

class RideableStateBase : public FsmState<Gameplay::Rideable> {
public:
    static inline const int RunTrigger = engine::Animator::StringToHash("Run");
    static inline const int CarryTrigger = engine::Animator::StringToHash("Carry");

    Gameplay::Rideable* Rideable() const { return Context(); }

protected:
    // Clears every pending trigger and sets "Carry".
    void CarryAnimation() const;
    // The carrier's position plus 10 units along the world forward axis.
    void SetWalkTarget() const;
};

} // namespace Gameplay
