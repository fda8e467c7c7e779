// A component that steers an animator's IK: the animator beside it (on the same object) calls
// OnAnimatorIK in its IK pass, after the pose of the frame is applied, to set goals and hints.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class Animator;

class AnimatorIkBehaviour : public Behaviour {
public:
    // `layer` is 0: animators here have one layer.
    virtual void OnAnimatorIK(Animator& animator, int layer) = 0;
};

} // namespace engine
