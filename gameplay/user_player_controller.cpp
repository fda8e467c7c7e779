/*
 * Prepares the user's rider and starts its run by one of two routes. In the normal route PreGo
 * spawns the carrier and idles the rider on it, and Go later hands that same startingRide to
 * RideFound, so PreGo has to come first. In video mode PreGo does nothing and Go enters the
 * opening state. Meanwhile LateUpdate feeds the focus service, and OnStateChanged answers the game
 * model's events with cameras and effects.
 */
#include "gameplay/user_player_controller.h"

#include "core/game_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/relevance_focus.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "gameplay/camera_controller_base.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"

namespace Controllers {

void UserPlayerController::Awake() {
    player_ = gameObject().GetComponent<Gameplay::Player>();
    player_->isUserControlled = true;
    gameController_ = engine::FindObjectOfType<GameController>();
    if (gameController_) {
        gameModel_ = gameController_->gameModel;
        gameModel_->StateChangedEvent.Subscribe(this, &UserPlayerController::OnStateChanged);
    }
}

void UserPlayerController::Start() {
    viewCamera_ = engine::Camera::Main();
    focus_ = &engine::Engine::Current().Service<engine::RelevanceFocus>();
    if (!VideoMode()) {
        // The rider is hidden until it is seated; the level controller wakes it and seats it in one go,
        // before this first frame, and a seated rider stays in view on the start screen.
        if (!startingRide) ShowModel(false);
        return;
    }
    transform().SetPosition(glm::vec3(0, 0, -10));
    if (player_->shoeL) player_->shoeL->gameObject().SetActive(true);
    if (player_->shoeR) player_->shoeR->gameObject().SetActive(true);
    // Waits in the empty state until Go switches to the opening.
    player_->stateMachine->SetState(player_->stateMachine->emptyState);
}

void UserPlayerController::LateUpdate() {
    // Falls back to world forward when there is no main camera or it has been destroyed.
    const glm::vec3 forward = viewCamera_ ? viewCamera_->transform().Forward() : glm::vec3(0, 0, 1);
    focus_->SetFocus(transform().Position(), forward);
}

void UserPlayerController::OnDestroy() {
    // The subscription points at this object, so it must end with it. Both pointers can still be
    // null here, if Awake found no controller or Start has not run.
    if (gameModel_) gameModel_->StateChangedEvent.UnsubscribeAll(this);
    if (focus_) focus_->ClearFocus();
}

bool UserPlayerController::VideoMode() const {
    // Without a controller the normal route applies.
    return gameController_ && gameController_->CPI_VIDEO;
}

void UserPlayerController::ShowModel(bool shown) const {
    player_->animator->gameObject().SetActive(shown);
}

void UserPlayerController::PreGo(const engine::Template& ridePrefab) {
    if (VideoMode()) return;
    ShowModel(true);
    startingRide = engine::Engine::Current().Instantiate(ridePrefab)->GetComponent<Gameplay::Rideable>();
    player_->Idle(startingRide);
}

void UserPlayerController::Go() {
    if (VideoMode()) {
        player_->stateMachine->SetState(player_->stateMachine->sceneStartState);
        return;
    }
    ShowModel(true);
    player_->RideFound(startingRide);
}

void UserPlayerController::OnStateChanged() {
    switch (gameModel_->State) {
    case Models::GameState::LevelCompleted:
        // Video mode leaves the camera as it is on completion, though the effects still play.
        if (!VideoMode() && cameraController) cameraController->ActivateWinCam();
        if (FinishFx) FinishFx->Play();
        break;
    case Models::GameState::LevelFailed:
        if (cameraController) cameraController->ActivateFailCam();
        break;
    default:
        break;
    }
}

} // namespace Controllers
