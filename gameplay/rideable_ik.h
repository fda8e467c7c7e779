// Two-arm inverse kinematics of a carrier: the hands hold the rider while on, and the goal objects
// follow the animated hands while off.
#pragma once

#include "engine/animation/animator_ik_behaviour.h"

namespace engine {
class Transform;
}

namespace Gameplay {

class RideableIk : public engine::AnimatorIkBehaviour {
public:
    engine::Animator* animator = nullptr;
    bool enabledIK = false;
    engine::Transform* leftHandIKGoal = nullptr;
    engine::Transform* rightHandIKGoal = nullptr;
    engine::Transform* leftElbowIKHint = nullptr;
    engine::Transform* rightElbowIKHint = nullptr;
    float leftHandPositionWeight = 0, leftElbowPositionWeight = 0, leftHandRotationWeight = 0;
    float rightHandPositionWeight = 0, rightElbowPositionWeight = 0, rightHandRotationWeight = 0;

    void Update() override;
    void OnAnimatorIK(engine::Animator& animator, int layer) override;
};

} // namespace Gameplay
