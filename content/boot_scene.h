// The boot scene: it stays loaded for the whole run and holds the game controller, the loader,
// analytics, advertising and the interface.
#pragma once

#include "content/game_assets.h"
#include "engine/core/scene.h"

namespace Content {

void BuildBootScene(engine::Scene& scene, GameAssets& assets);

} // namespace Content
