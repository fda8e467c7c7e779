/*
 * Builds the states, transitions and parameters that animators play. Names are hashed and searched
 * for linearly, and transitions then hold state indices rather than names. Each name is resolved
 * during the call that gives it, so a state has to be added before a transition or SetDefaultState
 * refers to it. A failed lookup or a repeated name is logged, and building goes on.
 */
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

AnimatorController::AnimatorController(std::shared_ptr<const Skeleton> skeleton)
    : skeleton_(std::move(skeleton)) {}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameter.nameHash = AnimatorStringToHash(parameter.name);
    // The comparison is by hash alone, so a different name with the same hash is refused too. The
    // first declaration stays, with its type and default.
    if (FindParameter(parameter.nameHash)) {
        Log::Error("AnimatorController: parameter \"" + parameter.name + "\" is declared twice");
        return;
    }
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddTrigger(std::string_view name) {
    AddParameter({.name = std::string(name), .type = AnimatorParameterType::Trigger});
}

void AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    AddParameter(
        {.name = std::string(name), .type = AnimatorParameterType::Float, .defaultFloat = defaultValue});
}

void AnimatorController::AddInt(std::string_view name, int defaultValue) {
    AddParameter({.name = std::string(name), .type = AnimatorParameterType::Int, .defaultInt = defaultValue});
}

void AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    AddParameter(
        {.name = std::string(name), .type = AnimatorParameterType::Bool, .defaultBool = defaultValue});
}

const AnimatorParameter* AnimatorController::FindParameter(int nameHash) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.nameHash == nameHash) return &p;
    return nullptr;
}

AnimatorState& AnimatorController::AddState(std::string_view name,
                                            std::shared_ptr<const AnimationClip> clip) {
    // A repeated name is still appended, because the caller needs a state to configure. FindState
    // keeps returning the earlier one.
    if (FindState(name) >= 0)
        Log::Error("AnimatorController: state \"" + std::string(name) + "\" is declared twice");
    AnimatorState& state = states_.emplace_back();
    state.name = std::string(name);
    state.nameHash = AnimatorStringToHash(name);
    // Read before the move below empties the pointer; a state without a clip does not loop.
    state.loop = clip && clip->Looping();
    state.clip = std::move(clip);
    if (defaultState_ < 0) defaultState_ = 0;
    return state;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Error("AnimatorController: no state \"" + std::string(name) + "\" to be the default");
        return false;
    }
    defaultState_ = index;
    return true;
}

int AnimatorController::FindState(int nameHash) const {
    for (int i = 0; i < StateCount(); ++i)
        if (states_[i].nameHash == nameHash) return i;
    return -1;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition& transition = AddAnyStateTransition(to);
    transition.fromState = FindState(from);
    if (transition.fromState < 0) {
        Log::Error("AnimatorController: transition from unknown state \"" + std::string(from) + "\"");
        // The -1 from a failed lookup equals kAnyState, so a known destination would make this
        // fire from any state. Clearing toState keeps it from ever firing.
        transition.toState = -1;
    }
    return transition;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition& transition = transitions_.emplace_back();
    transition.toState = FindState(to);
    if (transition.toState < 0)
        Log::Error("AnimatorController: transition to unknown state \"" + std::string(to) + "\"");
    return transition;
}

} // namespace engine
