/*
 * Sends a riderless carrier walking by its navigation agent at a random speed drawn on entry and
 * rescaled each frame by the global factor. A completed path brings a new walk target, and
 * touching the finish is reported to the carrier.
 */
#include "gameplay/no_rider_state.h"

#include "core/game_controller.h"
#include "core/scene_lookup.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void NoRiderState::Awake() {
    gameController_ = Kernel::SceneLookup<Controllers::GameController>::Find();
}

void NoRiderState::Enter() {
    speed_ = Rideable()->startSpeed.Random();
    Rideable()->agent->speed = speed_;
    Rideable()->animator->SetTrigger(RunTrigger);
}

void NoRiderState::Update() {
    Rideable()->agent->speed = speed_ * Controllers::GameController::GlobalsOf(gameController_).carrierSpeed;
    // In video mode no new target is set until CPI_SPAWN_FLAG is on, though the speed above is
    // still updated. Without a controller the carrier walks on as in normal play.
    if (gameController_ && gameController_->CPI_VIDEO && !gameController_->CPI_SPAWN_FLAG) return;
    if (Rideable()->agent->PathStatus() == engine::NavMeshPathStatus::PathComplete) SetWalkTarget();
}

void NoRiderState::OnTrigger(engine::Collider& collider) {
    if (collider.gameObject().CompareTag("Finish")) Rideable()->FinishReached();
}

} // namespace Gameplay
