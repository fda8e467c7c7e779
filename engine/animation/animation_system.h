// The engine service that drives every enabled animator: state machines, time and poses in the
// Update stage with the frame's scaled step, then the IK passes in the LateUpdate stage. With a
// relevance focus, animators away from it apply their pose (and IK) only every few frames and dormant
// ones pause.
#pragma once

#include "engine/core/engine_system.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animator;
class Engine;
class RelevanceFocus;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);

    void Update(float deltaTime, float unscaledDeltaTime) override;
    void LateUpdate() override;

    // Animators register themselves while enabled on an active object.
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    // Moves a registered animator to the end, with a new turn, as if it had just been enabled.
    void Reregister(Animator* animator);
    int AnimatorCount() const;
    // The engine's relevance focus, or null while there is none.
    const RelevanceFocus* Focus();
    // Whether this frame's Update stage has yet to step the animators (false between frames).
    bool StepsLaterThisFrame() const;

private:
    template <class Fn> void ForEach(Fn fn);

    Engine& engine_;
    const RelevanceFocus* focus_ = nullptr;
    uint64_t focusFrame_ = ~uint64_t{0};
    uint64_t steppedFrame_; // the frame the animators were last stepped in
    std::vector<Animator*> animators_;
    uint64_t nextTurn_ = 0;
    int iterating_ = 0;
    bool hasHoles_ = false;
};

} // namespace engine
