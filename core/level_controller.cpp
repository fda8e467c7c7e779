/*
 * Looks up the rider, the game model and the level generator in Awake, then acts on their events.
 * The generator's CompleteEvent activates the rider and calls PreGo; a change to the Game state
 * calls Go. Subscriptions carry this object as their key, by which OnDestroy removes them.
 */
#include "core/level_controller.h"

#include "core/game_controller.h"
#include "core/level_generator_base.h"
#include "core/user_player_base.h"
#include "engine/core/engine.h"

namespace Controllers {

void LevelController::Awake() {
    // The rider waits inactive until the level exists, so it is searched for among inactive objects too.
    userPlayer_ = engine::FindObjectOfType<UserPlayerBase>(true);
    gameController_ = engine::FindObjectOfType<GameController>();
    gameModel_ = gameController_ ? gameController_->gameModel : nullptr;
    if (gameModel_) gameModel_->StateChangedEvent.Subscribe([this] { OnStateChanged(); }, this);
    generator_ = engine::Ref<LevelGeneratorBase>(engine::FindObjectOfType<LevelGeneratorBase>());
    if (generator_) generator_->CompleteEvent.Subscribe([this] { OnLevelGenerated(); }, this);
}

void LevelController::OnDestroy() {
    if (gameModel_) gameModel_->StateChangedEvent.UnsubscribeAll(this);
    if (generator_) generator_->CompleteEvent.UnsubscribeAll(this);
}

void LevelController::OnLevelGenerated() {
    // Dropping the subscription first means a repeated CompleteEvent does not activate and prepare
    // the rider again.
    if (generator_) generator_->CompleteEvent.UnsubscribeAll(this);
    if (!userPlayer_) return;
    userPlayer_->gameObject().SetActive(true);
    userPlayer_->PreGo(startingRideablePrefab);
}

void LevelController::OnStateChanged() {
    if (userPlayer_ && gameModel_->State == Models::GameState::Game) userPlayer_->Go();
}

} // namespace Controllers
