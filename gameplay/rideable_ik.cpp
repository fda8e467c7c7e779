/*
 * Update evaluates the animator, and the IK callback links the hands and elbows with their goal
 * and hint objects. The flag enabledIK sets the direction: on, the limbs are steered to the
 * objects; off, the objects are moved to where the animator has the limbs.
 */
#include "gameplay/rideable_ik.h"

#include "engine/animation/animator.h"
#include "engine/core/transform.h"

namespace Gameplay {

void RideableIk::Update() {
    // A step of 0 evaluates the animator without advancing its time.
    if (animator) animator->Update(0);
}

void RideableIk::OnAnimatorIK(engine::Animator& a, int) {
    using engine::IkGoal;
    using engine::IkHint;
    // The weights are passed on in both modes; enabledIK does not change them.
    a.SetIKPositionWeight(IkGoal::LeftHand, leftHandPositionWeight);
    a.SetIKRotationWeight(IkGoal::LeftHand, leftHandRotationWeight);
    a.SetIKPositionWeight(IkGoal::RightHand, rightHandPositionWeight);
    a.SetIKRotationWeight(IkGoal::RightHand, rightHandRotationWeight);
    a.SetIKHintPositionWeight(IkHint::LeftElbow, leftElbowPositionWeight);
    a.SetIKHintPositionWeight(IkHint::RightElbow, rightElbowPositionWeight);

    const struct {
        IkGoal goal;
        engine::Transform* target;
    } hands[] = {{IkGoal::LeftHand, leftHandIKGoal}, {IkGoal::RightHand, rightHandIKGoal}};
    const struct {
        IkHint hint;
        engine::Transform* target;
    } elbows[] = {{IkHint::LeftElbow, leftElbowIKHint}, {IkHint::RightElbow, rightElbowIKHint}};

    for (const auto& [goal, target] : hands) {
        if (!target) continue;
        if (enabledIK) {
            a.SetIKPosition(goal, target->Position());
            a.SetIKRotation(goal, target->Rotation());
        } else {
            // Keeping the goal on the animated hand lets IK, once enabled, start from the last
            // pose written here.
            target->SetPositionAndRotation(a.GetIKPosition(goal), a.GetIKRotation(goal));
        }
    }
    for (const auto& [hint, target] : elbows) {
        if (!target) continue;
        if (enabledIK)
            a.SetIKHintPosition(hint, target->Position());
        else
            target->SetPosition(a.GetIKHintPosition(hint));
    }
}

} // namespace Gameplay
