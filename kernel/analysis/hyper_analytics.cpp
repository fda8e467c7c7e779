/*
 * Listens to the game model and passes the states that matter on to analytics as tutorial and
 * level events. The model is looked up once, in Awake, so the controller must already hold it by
 * then; without it nothing is subscribed and no event is sent.
 */
#include "kernel/analysis/hyper_analytics.h"

#include "core/game_controller.h"
#include "kernel/analysis/analytics.h"

namespace Kernel::Analysis {

void HyperAnalytics::Awake() {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        gameModel = controller->gameModel;
    if (gameModel) gameModel->StateChangedEvent.Subscribe([this] { OnStateChanged(); }, this);
}

void HyperAnalytics::OnDestroy() {
    // The subscription was made under this object's pointer and its callback captures that
    // pointer, so it has to go before the object does.
    if (gameModel) gameModel->StateChangedEvent.UnsubscribeAll(this);
}

void HyperAnalytics::OnStateChanged() {
    if (!analytics) return;
    using Models::GameState;
    switch (gameModel->State) {
    case GameState::TutorialStep1Started:
        analytics->TutorialStepStarted(1);
        break;
    case GameState::TutorialStep1Completed:
        analytics->TutorialStepCompleted(1);
        break;
    case GameState::TutorialStep1Failed:
        analytics->TutorialStepFailed(1);
        break;
    case GameState::TutorialStep2Started:
        analytics->TutorialStepStarted(2);
        break;
    case GameState::TutorialStep2Completed:
        analytics->TutorialStepCompleted(2);
        break;
    case GameState::TutorialStep2Failed:
        analytics->TutorialStepFailed(2);
        break;
    case GameState::Game:
        analytics->LevelStarted(gameModel->Level);
        break;
    // The model has already raised its level for the win.
    case GameState::LevelCompleted:
        // Winning level 4 leaves the model at 5, so 4 is reported, matching the number sent when
        // that level started.
        analytics->LevelCompleted(gameModel->Level - 1);
        break;
    case GameState::LevelFailed:
        analytics->LevelFailed(gameModel->Level);
        break;
    default:
        break;
    }
}

} // namespace Kernel::Analysis
