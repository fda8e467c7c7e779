#include "world/random_animator_param.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"

namespace World {

void RandomAnimatorParam::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.SetFloat(paramName, engine::Random::Range(min, max));
}

} // namespace World
