// The worlds' icons: a round badge painted in the world's sky with a simple emblem, drawn in code when
// the game starts.
#pragma once

#include "content/level_tuning.h"
#include "core/scene_wrapper.h"
#include "engine/ui/sprite.h"

#include <vector>

namespace Content {

// One icon for each world number from 0 to the highest the catalogue uses, each its own sprite. Badges
// alike (same sky, same emblem) share their pixels, so a long catalogue draws few.
std::vector<engine::ui::SpritePtr> DrawWorldIcons(const std::vector<Kernel::SceneWrapper>& levels,
                                                  const LevelTuning& tuning);

} // namespace Content
