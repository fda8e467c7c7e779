// The game controller over a test's data assets, woken (so it has registered its console commands) but
// switched off: its first frame would load a level.
#pragma once

#include "content/game_assets.h"
#include "core/game_controller.h"
#include "engine/core/game_object.h"

namespace testing_support {

inline Controllers::GameController* MakeIdleGameController(Content::GameAssets& assets) {
    engine::GameObject* game = engine::GameObject::Create("GameController");
    game->SetActive(false);
    auto* controller = game->AddComponent<Controllers::GameController>();
    controller->gameModel = &assets.gameModel;
    controller->globals = &assets.globals;
    controller->SetEnabled(false);
    game->SetActive(true);
    return controller;
}

} // namespace testing_support
