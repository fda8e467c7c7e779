// A level scene: the world that the loader brings in under the boot scene. Its track, obstacles and
// carriers are laid out by the level generator at the level's first frame, from the level index and
// the tuning file; the catalogue's world of the scene picks the sky.
#pragma once

#include "content/game_assets.h"
#include "engine/core/scene.h"

namespace Content {

// The tutorial's scene: a short, sparse level without obstacles.
constexpr int kTutorialLevelScene = 1;

// `assets.levels` is read at build time, for the world of the scene's build index.
void BuildLevelScene(engine::Scene& scene, const GameAssets& assets);

} // namespace Content
