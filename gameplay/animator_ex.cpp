/*
 * Resets the trigger parameters before setting the requested one, because the other order would
 * clear the new trigger as well.
 */
#include "gameplay/animator_ex.h"

#include "engine/animation/animator.h"

namespace Gameplay {

void AnimatorEx::TriggerAnimation(engine::Animator& animator, int hash) {
    for (const engine::AnimatorParameter& parameter : animator.Parameters())
        if (parameter.type == engine::AnimatorParameterType::Trigger)
            animator.ResetTrigger(parameter.nameHash);
    animator.SetTrigger(hash);
}

} // namespace Gameplay
