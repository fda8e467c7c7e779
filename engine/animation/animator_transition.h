// A transition of an animator controller: from one state or from any state to another, when every
// condition holds (and, with an exit time, once the source state has played that far), blending over
// a crossfade in seconds.
#pragma once

#include "engine/animation/animator_parameter.h"

#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorConditionMode {
    If,       // a trigger is set, or a bool is true
    IfNot,    // a bool is false
    Greater,  // a float or int is above the threshold
    Less,     // a float or int is below the threshold
    Equals,   // an int equals the threshold
    NotEqual, // an int differs from the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameterHash = 0;
    float threshold = 0.f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int fromState = kAnyState; // state index, or kAnyState
    int toState = -1;          // -1 when it was declared with an unknown state: it never fires
    std::vector<AnimatorCondition> conditions;
    float duration = 0.25f; // crossfade, seconds
    bool hasExitTime = false;
    float exitTime = 1.f; // source state's normalised time, loops counted (1: end of its first play)
    float offset = 0.f;   // normalised time at which the destination starts
    bool canTransitionToSelf = false; // any-state transitions only

    AnimatorTransition& If(std::string_view parameter) {
        return Add(AnimatorConditionMode::If, parameter, 0.f);
    }
    AnimatorTransition& IfNot(std::string_view parameter) {
        return Add(AnimatorConditionMode::IfNot, parameter, 0.f);
    }
    AnimatorTransition& Greater(std::string_view parameter, float threshold) {
        return Add(AnimatorConditionMode::Greater, parameter, threshold);
    }
    AnimatorTransition& Less(std::string_view parameter, float threshold) {
        return Add(AnimatorConditionMode::Less, parameter, threshold);
    }
    AnimatorTransition& Equals(std::string_view parameter, int value) {
        return Add(AnimatorConditionMode::Equals, parameter, static_cast<float>(value));
    }
    AnimatorTransition& NotEqual(std::string_view parameter, int value) {
        return Add(AnimatorConditionMode::NotEqual, parameter, static_cast<float>(value));
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& Offset(float normalizedTime) {
        offset = normalizedTime;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

private:
    AnimatorTransition& Add(AnimatorConditionMode mode, std::string_view parameter, float threshold) {
        conditions.push_back({mode, AnimatorStringToHash(parameter), threshold});
        return *this;
    }
};

} // namespace engine
