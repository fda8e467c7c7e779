// Reads the level catalogue file and checks it before the game relies on it.
#pragma once

#include "core/scene_wrapper.h"

#include <functional>
#include <string>
#include <vector>

namespace Kernel {

struct LevelCatalogResult {
    std::vector<SceneWrapper> levels;
    std::string error; // empty when the catalogue is usable
};

// `hasScene` says whether a build index has a scene to load. The catalogue must be an object whose
// `Items` array holds entries with the right member types, at least one entry in the cycle, and only
// build indices that exist.
LevelCatalogResult ReadLevelCatalog(const std::string& path, const std::function<bool(int)>& hasScene);

} // namespace Kernel
