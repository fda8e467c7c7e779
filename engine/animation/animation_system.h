// The engine service that drives every enabled animator: state machines, time and poses in the
// Update stage with the frame's scaled step, then the IK passes in the LateUpdate stage.
#pragma once

#include "engine/core/engine_system.h"

#include <vector>

namespace engine {

class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);

    void Update(float deltaTime, float unscaledDeltaTime) override;
    void LateUpdate() override;

    // Animators register themselves while enabled on an active object.
    void Register(Animator* animator);
    void Unregister(Animator* animator);
    int AnimatorCount() const;

private:
    template <class Fn> void ForEach(Fn fn);

    std::vector<Animator*> animators_;
    int iterating_ = 0;
    bool hasHoles_ = false;
};

} // namespace engine
