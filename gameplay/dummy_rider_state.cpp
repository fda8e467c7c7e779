/*
 * Draws a random speed on entry and lets the navigation agent do the walking, asking for a new
 * walk target whenever its path is complete. Touching the object tagged Finish reports the arrival
 * to the carrier.
 */
#include "gameplay/dummy_rider_state.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void DummyRiderState::Awake() {
    gameController_ = engine::FindObjectOfType<Controllers::GameController>();
}

void DummyRiderState::Enter() {
    speed_ = Rideable()->startSpeed.Random();
    Rideable()->agent->speed = speed_;
    CarryAnimation();
}

void DummyRiderState::Update() {
    // The drawn speed stays unscaled in speed_, so the global factor never compounds: 2 with a
    // factor of 1.5 gives 3 in every frame.
    Rideable()->agent->speed = speed_ * Controllers::GameController::GlobalsOf(gameController_).carrierSpeed;
    if (Rideable()->agent->PathStatus() == engine::NavMeshPathStatus::PathComplete) SetWalkTarget();
}

void DummyRiderState::OnTrigger(engine::Collider& collider) {
    if (collider.gameObject().CompareTag("Finish")) Rideable()->FinishReached();
}

} // namespace Gameplay
