/*
 * Topples the rider by tween instead of physics: over 0.2 s it leans 9 degrees and slides half a
 * unit forward to height 0, with the fall animation triggered halfway.
 */
#include "gameplay/weak_rider_state.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "gameplay/player.h"

namespace Gameplay {

void WeakRiderState::Enter() {
    Player()->body->SetKinematic(true);
    engine::Transform& t = Player()->transform();
    const glm::vec3 p = t.Position(), f = t.Forward();
    engine::Tweens::Rotate(t, glm::vec3(0, t.EulerAngles().y, 9), 0.2f).SetEase(engine::Ease::Linear);
    engine::Tweens::Move(t, glm::vec3(p.x + f.x * 0.5f, 0, p.z + f.z * 0.5f), 0.2f)
        .SetEase(engine::Ease::Linear);
    // Captured as a Ref because the rider may be destroyed before the timer fires.
    engine::Timers::After(0.1, [animator = engine::Ref<engine::Animator>(Player()->animator)] {
        if (animator) animator->SetTrigger("FallOff");
    });
}

} // namespace Gameplay
