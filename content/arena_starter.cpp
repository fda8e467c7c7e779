/*
 * Seats the computer riders first, then readies the user's rider with PreGo and calls Go once the
 * model's state is Game. Without a user player or a game controller, Start stops early.
 */
#include "content/arena_starter.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "gameplay/player.h"
#include "gameplay/user_player_controller.h"

namespace Content {

void ArenaStarter::Start() {
    for (auto [rider, carrier] : seatedRiders)
        rider->RideFound(carrier);
    if (!userPlayer) return;
    userPlayer->gameObject().SetActive(true);
    userPlayer->PreGo(startingCarrier);
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        model_ = controller->gameModel;
    if (!model_) return;
    model_->StateChangedEvent.Subscribe(
        [this] {
            if (model_->State == Models::GameState::Game) userPlayer->Go();
        },
        this);
    // The game may already be on when the arena loads (a restart straight into play).
    if (model_->State == Models::GameState::Game) userPlayer->Go();
}

void ArenaStarter::OnDestroy() {
    // The model outlives the arena and the handler captures this object, so it must be removed
    // here.
    if (model_) model_->StateChangedEvent.UnsubscribeAll(this);
}

} // namespace Content
