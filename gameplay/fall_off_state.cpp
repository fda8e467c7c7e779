/*
 * Makes the rider kinematic so that the tweens and not physics move it, then runs a half-second
 * jump and tilt together while a timer starts the fall animation shortly before the landing.
 */
#include "gameplay/fall_off_state.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "gameplay/player.h"

namespace Gameplay {

void FallOffState::Enter() {
    Player()->body->SetKinematic(true);
    engine::Transform& t = Player()->transform();
    const glm::vec3 p = t.Position(), f = t.Forward();
    const float d = forwardFallDistance;
    engine::Tweens::Rotate(t, glm::vec3(0, t.EulerAngles().y, 9), 0.5f).SetEase(engine::Ease::Linear);
    // With a forward of (0.6, 0, 0.8) and a distance of 3 the rider lands 1.8 further in x and 2.4
    // in z, at height 0 whatever its seat height was.
    engine::Tweens::Jump(t, glm::vec3(p.x + f.x * d, 0, p.z + f.z * d), 1, 1, 0.5f)
        .SetEase(engine::Ease::Linear);
    // The timer holds a reference it can test, since the animator may be gone when it fires.
    engine::Timers::After(0.35, [animator = engine::Ref<engine::Animator>(Player()->animator)] {
        if (animator) animator->SetTrigger("FallOff");
    });
    CallLevelFailed(1);
}

} // namespace Gameplay
