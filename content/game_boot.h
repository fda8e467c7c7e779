// The game's start once the engine exists: the scenes, the level catalogue and tuning, the level loader
// and the boot scene, whose first frame goes on to load the start level.
#pragma once

#include "content/game_assets.h"

#include <string>

namespace engine {
class Engine;
}

namespace Content {

// `assets` must outlive the engine's scenes. The arena replaces the catalogue's cycle with its one
// scene. Returns why the game cannot start, or an empty string once the boot scene is loaded.
std::string BootGame(engine::Engine& engine, GameAssets& assets, bool arena);

} // namespace Content
