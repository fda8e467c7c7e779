// Every scene of the game by build index: the boot scene (0) and the level scenes.
#pragma once

#include "content/game_assets.h"
#include "engine/core/scene_manager.h"

namespace Content {

constexpr int kBootScene = 0;
constexpr int kFirstLevelScene = 1;
constexpr int kLevelSceneCount = 16;
constexpr int kArenaScene = kFirstLevelScene + kLevelSceneCount;

// `assets` must outlive the registry's use.
void RegisterScenes(engine::SceneRegistry& registry, GameAssets& assets);

} // namespace Content
