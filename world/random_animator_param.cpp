#include "world/random_animator_param.h"

#include "engine/animation/animator.h"

#include <random>

namespace World {

namespace {

// A look's own dice: a draw from the shared generator here would change everything the level and the
// carriers draw after it, so a clapping spectator would change how the run plays.
std::minstd_rand& LookDice() {
    static std::minstd_rand dice(20261225u);
    return dice;
}

} // namespace

void RandomAnimatorParam::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    const float unit = std::uniform_real_distribution<float>(0.f, 1.f)(LookDice());
    animator.SetFloat(paramName, min + (max - min) * unit);
}

} // namespace World
