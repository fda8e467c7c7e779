/*
 * Stops the rider's physics, sets it upright with its heading kept, and plays the impact with root
 * motion on. The camera shakes only for a rider that has a user controller with a camera, and the
 * level fails 0.3 seconds later.
 */
#include "gameplay/fall_state.h"

#include "engine/physics/rigidbody.h"
#include "gameplay/camera_controller_base.h"
#include "gameplay/player.h"
#include "gameplay/user_player_controller.h"

namespace Gameplay {

void FallState::Enter() {
    engine::Rigidbody& body = *Player()->body;
    body.SetKinematic(true);
    body.SetRotation(engine::EulerToQuat(glm::vec3(0, Player()->transform().EulerAngles().y, 0)));
    Player()->animator->applyRootMotion = true;
    Player()->animator->SetTrigger("FallImpact");
    if (auto* user = Player()->gameObject().GetComponent<Controllers::UserPlayerController>();
        user && user->cameraController)
        user->cameraController->Shake(1.5f, 0.15f, 0.15f);
    CallLevelFailed(0.3f);
}

} // namespace Gameplay
