// On a state of an animator: entering the state sets a float parameter to a random value in min..max,
// drawn from a generator of the looks' own, never from the shared one the game plays by.
#pragma once

#include "engine/animation/state_machine_behaviour.h"

#include <string>
#include <utility>

namespace World {

class RandomAnimatorParam : public engine::StateMachineBehaviour {
public:
    explicit RandomAnimatorParam(std::string name = "Random", float low = 0, float high = 1)
        : paramName(std::move(name)), min(low), max(high) {}

    std::string paramName;
    float min;
    float max;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

} // namespace World
