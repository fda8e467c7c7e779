/*
 * Gives rider states their shared ways to end the level and to switch the rider's navigation
 * obstacle. The game controller is looked up at the moment the level ends, and without one the
 * call has no effect.
 */
#include "gameplay/player_state_base.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "gameplay/player.h"

namespace Gameplay {

void PlayerStateBase::CallLevelFailed(float delay) {
    // The callback captures nothing, so it does not depend on the state or rider still existing
    // when the delay is over.
    engine::Timers::After(
        delay, [] { CallLevelFailed(); }, true);
}

void PlayerStateBase::CallLevelFailed() {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        controller->FinishLevel(false, 1);
}

void PlayerStateBase::CallLevelCompleted() {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        controller->FinishLevel(true, 1);
}

void PlayerStateBase::SetObstacleEnabled(bool enabled) const {
    // A rider without an obstacle component is left as it is.
    if (auto* obstacle = Player()->gameObject().GetComponent<engine::NavMeshObstacle>())
        obstacle->SetEnabled(enabled);
}

} // namespace Gameplay
