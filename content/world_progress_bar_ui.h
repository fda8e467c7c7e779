// The start screen's world progress bar: "LEVEL n" in a pill at the top, under it a track with the
// current world's icon on the left, one marker per level of the world and the next world's icon on the
// right.
#pragma once

#include "core/scene_wrapper.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Content {

// How many levels the catalogue opens with that are tutorial levels, in play order.
int LeadingTutorialLevels(const std::vector<Kernel::SceneWrapper>& levels);

// Builds the bar `topGap` canvas units under the top of the safe area; it shows on the start menu after
// the first `numTutorialLevels` levels, and hides `replacedLevelTitle` (the start screen's own level
// title, in the same place) while it does.
void BuildWorldProgressBar(engine::Transform& safeArea, float topGap, int numTutorialLevels,
                           engine::GameObject* replacedLevelTitle);

} // namespace Content
