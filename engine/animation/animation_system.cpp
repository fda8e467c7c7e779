#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/relevance_focus.h"

#include <algorithm>

namespace engine {

// Made during a frame (or between frames), it counts that frame as stepped: it cannot know whether its
// Update stage is still to come.
AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), steppedFrame_(engine.Time().frameCount) {}

bool AnimationSystem::StepsLaterThisFrame() const {
    return steppedFrame_ != engine_.Time().frameCount;
}

const RelevanceFocus* AnimationSystem::Focus() {
    // Services live as long as the engine: once found it is kept; until then it is looked for once a frame.
    if (!focus_ && focusFrame_ != engine_.Time().frameCount) {
        focusFrame_ = engine_.Time().frameCount;
        focus_ = engine_.FindService<RelevanceFocus>();
    }
    return focus_;
}

void AnimationSystem::Register(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) != animators_.end()) return;
    animators_.push_back(animator);
    // Turns away from the relevance focus go by the order animators joined, which only the play decides.
    animator->turn_ = nextTurn_++;
}

void AnimationSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (iterating_ > 0) {
        *it = nullptr; // compacted once the pass is over
        hasHoles_ = true;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::Reregister(Animator* animator) {
    Unregister(animator);
    Register(animator);
}

int AnimationSystem::AnimatorCount() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

template <class Fn> void AnimationSystem::ForEach(Fn fn) {
    ++iterating_;
    // Indices, not iterators: a state behaviour may create animators while this runs.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* animator = animators_[i]) fn(*animator);
    if (--iterating_ == 0 && hasHoles_) {
        std::erase(animators_, nullptr);
        hasHoles_ = false;
    }
}

void AnimationSystem::Update(float deltaTime, float /*unscaledDeltaTime*/) {
    steppedFrame_ = engine_.Time().frameCount;
    ForEach([&](Animator& animator) { animator.Step(deltaTime); });
}

void AnimationSystem::LateUpdate() {
    ForEach([](Animator& animator) { animator.RunIkPass(); });
}

} // namespace engine
