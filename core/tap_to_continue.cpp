/*
 * Polls the game state each frame and turns one tap after an ending into a single request to go
 * on. endedAt_ holds the unscaled time at which the ending was first seen, or -1 while none is
 * being timed, and goingOn_ blocks further taps until the state leaves the two ended ones.
 */
#include "core/tap_to_continue.h"

#include "core/game_controller.h"
#include "core/hyper_rewarded_base.h"
#include "core/rewarded_base.h"
#include "engine/core/engine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace Controllers {

namespace {

bool OnAControl() {
    auto* ui = engine::Engine::Current().FindService<engine::ui::UiSystem>();
    if (!ui) return false;
    engine::GameObject* hit = ui->Raycast(glm::vec2(engine::Engine::Current().Input().PointerPosition()));
    return hit && hit->GetComponentInParent<engine::ui::Selectable>();
}

} // namespace

void TapToContinue::Start() {
    controller_ = engine::Ref<GameController>(engine::FindObjectOfType<GameController>());
}

void TapToContinue::Update() {
    GameController* controller = controller_.Get();
    if (!controller || !controller->gameModel) return;
    const Models::GameState state = controller->gameModel->State;
    const bool won = state == Models::GameState::LevelCompleted;
    if (!won && state != Models::GameState::LevelFailed) {
        // Play has resumed, so the timer and the latch are rearmed for the next ending.
        endedAt_ = -1;
        goingOn_ = false;
        return;
    }
    // Unscaled, so the delay still runs out when game time is slowed or stopped.
    const double now = engine::Engine::Current().Time().unscaledTime;
    if (endedAt_ < 0) endedAt_ = now;
    if (goingOn_ || now - endedAt_ < delay || !GameController::InputDown(false) || OnAControl()) return;
    endedAt_ = -1;
    goingOn_ = true;
    if (!controller->Rewarded || !controller->HyperRewarded) {
        won ? controller->NextLevel(false) : controller->RestartLevel(false);
        return;
    }
    // The controller's handler loads the game once the interstitial has ended, or at once when none
    // may be shown now.
    if (won)
        controller->Rewarded->InterstitialShownEvent.Subscribe(
            controller, &GameController::RewardedOnInterstitialShownEvent);
    else
        controller->Rewarded->InterstitialShownEvent.Subscribe(
            controller, &GameController::RewardedOnInterstitialShownEvent_OnLevelLose);
    // Comes after the subscription, because the event may be raised during this very call.
    controller->HyperRewarded->ShowInterstitial();
}

} // namespace Controllers
