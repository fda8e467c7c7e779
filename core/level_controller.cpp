#include "core/level_controller.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "gameplay/user_player_controller.h"
#include "world/level_generator.h"

namespace Controllers {

void LevelController::Awake() {
    // The rider waits inactive until the level exists, so it is searched for among inactive objects too.
    userPlayer_ = engine::FindObjectOfType<UserPlayerController>(true);
    gameController_ = engine::FindObjectOfType<GameController>();
    gameModel_ = gameController_ ? gameController_->gameModel : nullptr;
    if (gameModel_) gameModel_->StateChangedEvent.Subscribe([this] { OnStateChanged(); }, this);
    generator_ = engine::Ref<World::LevelGenerator>(engine::FindObjectOfType<World::LevelGenerator>());
    if (generator_) generator_->CompleteEvent.Subscribe([this] { OnLevelGenerated(); }, this);
}

void LevelController::OnDestroy() {
    if (gameModel_) gameModel_->StateChangedEvent.UnsubscribeAll(this);
    if (generator_) generator_->CompleteEvent.UnsubscribeAll(this);
}

void LevelController::OnLevelGenerated() {
    if (generator_) generator_->CompleteEvent.UnsubscribeAll(this);
    if (!userPlayer_) return;
    userPlayer_->gameObject().SetActive(true);
    userPlayer_->PreGo(startingRideablePrefab);
}

void LevelController::OnStateChanged() {
    if (userPlayer_ && gameModel_->State == Models::GameState::Game) userPlayer_->Go();
}

} // namespace Controllers
