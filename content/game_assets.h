// The data assets that live for the whole run, and the start-up choices the boot scene is built with.
#pragma once

#include "core/game_model.h"
#include "core/globals_model.h"
#include "core/scene_wrapper.h"

#include <optional>
#include <string>
#include <vector>

namespace Content {

struct GameAssets {
    Models::GameModel gameModel;
    Models::GlobalsModel globals;
    std::vector<Kernel::SceneWrapper> levels;
    std::optional<int> startLevel; // play this level index instead of the saved one
    bool videoMode = false;
    bool console = false; // the tuning console can be opened
    std::string outfit;   // the user rider's outfit; empty for its own look
};

} // namespace Content
