/*
 * Times the carrier's throw with a routine and moves the rider in LateUpdate. Enter keeps the
 * rider in rider_ and starts Throw, which raises snapToHand_ for the hold and lowers it just
 * before FlyToFinish, so the pull towards the hand does not fight the flight.
 */
#include "gameplay/throw_state.h"

#include "core/vector3_ex.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/camera_controller_base.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"

namespace Gameplay {

void ThrowState::Enter() {
    rider_ = engine::Ref<Player>(Rideable()->Rider());
    StartRoutine(Throw(rider_));
}

engine::Routine ThrowState::Throw(engine::Ref<Player> rider) {
    Gameplay::Rideable& carrier = *Rideable();
    carrier.agent->SetEnabled(false);
    carrier.animator->SetTrigger(ThrowTrigger);
    carrier.body->SetRotation(glm::quat(1, 0, 0, 0));
    if (rider) {
        rider->DoNothing();
        snapToHand_ = true;
        if (auto* user = rider->gameObject().GetComponent<Controllers::UserPlayerController>();
            user && user->cameraController)
            user->cameraController->ActivateWinCam();
    }

    co_await engine::WaitSeconds{kHoldSeconds};
    snapToHand_ = false;
    // Tested again because the rider may have been destroyed during the wait.
    if (rider) rider->FlyToFinish();

    co_await engine::WaitSeconds{kFollowThroughSeconds};
}

void ThrowState::LateUpdate() {
    Player* rider = rider_.Get();
    if (!snapToHand_ || !rider || !handAnchor) return;
    engine::Transform& t = rider->transform();
    // At 60 frames per second the factor is 10/60, closing about a sixth of the remaining gap per
    // frame.
    t.SetPosition(
        Utils::Vector3Ex::Lerp(t.Position(), handAnchor->Position(), engine::Time::DeltaTime() * kSnapRate));
}

} // namespace Gameplay
