// The boot scene's analytics and advertising: the facades, their back-ends and the bridges.
#pragma once

#include "content/game_assets.h"

namespace Content {

// The analytics back-end is the collector's when keys are configured (the settings file in the data
// directory, or the environment), else the debug one; the advertising back-end is the one `assets` asks for.
void BuildAnalytics(GameAssets& assets);
void BuildAdvertising(GameAssets& assets);

} // namespace Content
