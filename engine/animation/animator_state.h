// A state of an animator controller: a clip played at a speed, optionally scaled by a float parameter,
// and the behaviours every animator instantiates for it.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/state_machine_behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip; // may be empty: the state then holds the rest pose
    float speed = 1.f;
    int speedParameterHash = 0; // 0: no multiplier
    bool loop = false;          // taken from the clip when the state is added
    std::vector<BehaviourFactory> behaviours;

    // The state's speed is multiplied by this float parameter.
    AnimatorState& SpeedParameter(std::string_view parameter) {
        speedParameterHash = parameter.empty() ? 0 : AnimatorStringToHash(parameter);
        return *this;
    }
    AnimatorState& Speed(float value) {
        speed = value;
        return *this;
    }
    AnimatorState& Loop(bool value) {
        loop = value;
        return *this;
    }
    // Every animator using the controller makes its own T from copies of `args`.
    template <class T, class... A> AnimatorState& AddBehaviour(A... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        behaviours.push_back([args...] { return std::make_unique<T>(args...); });
        return *this;
    }
};

} // namespace engine
