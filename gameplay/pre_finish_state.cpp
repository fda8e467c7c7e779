/*
 * Entering makes the body kinematic, so physics does not fight the tweens that move the rider, and
 * starts the finish routine.
 */
#include "gameplay/pre_finish_state.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "gameplay/player.h"

namespace Gameplay {

void PreFinishState::Enter() {
    Player()->body->SetKinematic(true);
    StartRoutine(Finish());
}

void PreFinishState::OnDestroy() {
    if (changingTime_) engine::Time::SetTimeScale(foundTimeScale_);
}

engine::Routine PreFinishState::Finish() {
    using engine::Ease;
    engine::Transform& t = Player()->transform();
    Player()->animator->applyRootMotion = true;
    Player()->animator->SetTrigger("Finish");
    engine::Tweens::Rotate(t, glm::vec3(0, 180, 0), 0.5f).SetEase(Ease::Linear);
    const glm::vec3 p = t.Position(), f = t.Forward();
    // Lands 3 units ahead at y = 0: from (1, 0.5, 20) facing +z, the landing point is (1, 0, 23).
    engine::Tweens::Jump(t, glm::vec3(p.x + f.x * 3, 0, p.z + f.z * 3), 2, 1, 0.8f).SetEase(Ease::Linear);
    foundTimeScale_ = engine::Time::TimeScale();

    // The 0.8 s jump is still under way after 0.3 s, so the slowdown catches the rider in the air.
    co_await engine::WaitSeconds{0.3};
    // The time-scale tweens belong to this state, so they stop with it.
    changingTime_ = true;
    // SetUpdate(true) runs the tween on real time; on scaled time the later tween could not climb
    // back from 0.
    co_await engine::Tweens::TimeScale(0, 0.2f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(*this)
        .WaitForCompletion();
    // The time scale is 0 here, so a wait in scaled time would not end.
    co_await engine::WaitRealtime{0.2};
    co_await engine::Tweens::TimeScale(foundTimeScale_, 0.2f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(*this)
        .WaitForCompletion();
    changingTime_ = false;
    co_await engine::WaitSeconds{0.5};
    CallLevelCompleted();
}

} // namespace Gameplay
