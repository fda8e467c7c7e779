// The asset an animator plays: the skeleton its clips animate, the parameters, the states and the
// transitions between them. Built once and shared (as a const) by every animator that uses it.
#pragma once

#include "engine/animation/animator_parameter.h"
#include "engine/animation/animator_state.h"
#include "engine/animation/animator_transition.h"
#include "engine/animation/skeleton.h"

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController {
public:
    explicit AnimatorController(std::shared_ptr<const Skeleton> skeleton);

    const Skeleton& GetSkeleton() const { return *skeleton_; }

    void AddTrigger(std::string_view name);
    void AddFloat(std::string_view name, float defaultValue = 0.f);
    void AddInt(std::string_view name, int defaultValue = 0);
    void AddBool(std::string_view name, bool defaultValue = false);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(int nameHash) const;

    // The first state added is the default state until SetDefaultState names another.
    AnimatorState& AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip);
    bool SetDefaultState(std::string_view name);
    int DefaultState() const { return defaultState_; }
    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& State(int index) const { return states_[index]; }
    AnimatorState& State(int index) { return states_[index]; }
    // -1 when there is no such state.
    int FindState(int nameHash) const;
    int FindState(std::string_view name) const { return FindState(AnimatorStringToHash(name)); }

    // Transitions are tried in the order added, any-state transitions before those of the current state.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    const std::deque<AnimatorTransition>& Transitions() const { return transitions_; }

private:
    void AddParameter(AnimatorParameter parameter);

    std::shared_ptr<const Skeleton> skeleton_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_; // deques keep the references the builders return
    std::deque<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

} // namespace engine
