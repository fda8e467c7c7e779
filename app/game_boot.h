// Boots the game in an engine that already has its clock and input: the scenes, the level catalogue,
// a check of the level tuning, the level loader and the boot scene, which then loads the first level.
// The program and the level benchmarks boot through here.
#pragma once

#include "content/game_assets.h"

#include <string>

namespace engine {
class Engine;
}

namespace App {

// `assets` must outlive the engine's scenes. With `arena` the catalogue is replaced by the test arena
// alone. Returns why the game cannot start, empty when the boot scene is loaded.
std::string BootGame(engine::Engine& engine, Content::GameAssets& assets, bool arena);

} // namespace App
