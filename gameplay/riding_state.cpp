/*
 * Seats the rider on its carrier, which must be set before Enter, and detaches it again on Exit.
 */
#include "gameplay/riding_state.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "gameplay/animator_ex.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"

#include <algorithm>

namespace Gameplay {

void RidingState::Enter() {
    AnimatorEx::TriggerAnimation(*Player()->animator, RideTrigger);
    // Keeping the world pose avoids a jump; LateUpdate then shrinks the offset that remains.
    Player()->transform().SetParent(Player()->Rideable()->rideAnchor, true);
    SetObstacleEnabled(false);
}

void RidingState::LateUpdate() {
    engine::Transform& t = Player()->transform();
    // At 0.02 s and snapSpeed 10, k is 0.2 and 80% of the offset remains; the clamp stops long
    // frames from overshooting.
    const float k = std::clamp(engine::Time::DeltaTime() * snapSpeed, 0.f, 1.f);
    t.SetLocalPosition(t.LocalPosition() * (1 - k));
    t.SetLocalRotation(glm::slerp(t.LocalRotation(), glm::quat(1, 0, 0, 0), k));
}

void RidingState::Exit() {
    Player()->transform().SetParent(nullptr, true);
    SetObstacleEnabled(true);
}

} // namespace Gameplay
