// Code attached to a state of an animator controller. Each animator gets its own instance of every
// behaviour of its controller; the hooks run inside the animator's update. They may set parameters,
// Play or CrossFade, but not replace the animator's controller.
#pragma once

#include "engine/animation/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // The state became the current state or the destination of a transition (a transition began, or Play).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // Every animator update while the state plays (also while it blends in or out).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    // The state stopped playing: its transition out finished, or Play replaced it.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

} // namespace engine
