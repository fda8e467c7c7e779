// The game's data assets and a fresh save directory for one test. Fixtures that run the boot scene
// inherit this before the engine fixture, so that, as in the game, the model outlives the engine and
// the screens can unsubscribe from it while the engine tears them down.
#pragma once

#include "content/game_assets.h"
#include "tests/support/temp_data_dir.h"

namespace testing_support {

struct GameData {
    TempDataDir dir;
    Content::GameAssets assets;
};

} // namespace testing_support
