/*
 * Once a level has ended, waits out a delay and then lets a fresh press move the game on through
 * the controller: the next level after a win, a restart after a loss.
 */
#include "controllers/tap_to_continue.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"

namespace Controllers {

void TapToContinue::Start() {
    controller_ = engine::Ref<GameController>(engine::FindObjectOfType<GameController>());
}

void TapToContinue::Update() {
    GameController* controller = controller_.Get();
    if (!controller || !controller->gameModel) return;
    const Models::GameState state = controller->gameModel->State;
    const bool won = state == Models::GameState::LevelCompleted;
    if (!won && state != Models::GameState::LevelFailed) {
        endedAt_ = -1;
        return;
    }
    // Unscaled time keeps the wait the same length whatever the game's time scale is.
    const double now = engine::Engine::Current().Time().unscaledTime;
    // A negative endedAt_ means no wait is running, so the first frame in an ended state stamps
    // it.
    if (endedAt_ < 0) endedAt_ = now;
    if (now - endedAt_ < delay || !GameController::InputDown(false)) return;
    endedAt_ = -1;
    if (won)
        controller->NextLevel(false);
    else
        controller->RestartLevel(false);
}

} // namespace Controllers
