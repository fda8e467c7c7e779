/*
 * Parents the rider to the carrier's ride anchor from Enter to Exit, with its obstacle switched
 * off for as long.
 */
#include "gameplay/user_riding_idle_state.h"

#include "engine/core/transform.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void UserRidingIdleState::Enter() {
    Player()->animator->Play("Carry");
    Player()->transform().SetParent(Player()->Rideable()->rideAnchor, true);
    SetObstacleEnabled(false);
}

void UserRidingIdleState::LateUpdate() {
    // A zero offset and the identity rotation, w first, put the rider exactly on the anchor each
    // frame.
    Player()->transform().SetLocalPosition(glm::vec3(0));
    Player()->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void UserRidingIdleState::Exit() {
    Player()->transform().SetParent(nullptr, true);
    SetObstacleEnabled(true);
}

} // namespace Gameplay
