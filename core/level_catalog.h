// Reads the level catalogue file and checks it before the game relies on it.
#pragma once

#include "core/data_node.h"
#include "core/scene_wrapper.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel {

// The valid range of every member of a catalogue entry (data/README.md lists them for the file's
// authors). A file with a value outside its range is refused, naming the key and the range.
namespace CatalogRanges {
inline constexpr CountRange kEntries{1, 1000};
inline constexpr size_t kSceneNameBytes = 256;
inline constexpr WholeNumberRange kWorld{0, 999};
inline constexpr WholeNumberRange kBuildIndex{1, 9999}; // 0 is the boot scene, never a level
inline constexpr WholeNumberRange kOrder{0, 99999};
} // namespace CatalogRanges

struct LevelCatalogResult {
    std::vector<SceneWrapper> levels;
    std::string error; // empty when the catalogue is usable
};

// `hasScene` says whether a build index has a scene to load. The catalogue must be an object whose
// `Items` array holds entries with every member of the right type and range, at least one entry in
// the cycle, and only build indices that exist.
LevelCatalogResult ReadLevelCatalog(const std::string& path, const std::function<bool(int)>& hasScene);
// The same for the file's text; the error does not name a file.
LevelCatalogResult ParseLevelCatalog(std::string_view text, const std::function<bool(int)>& hasScene);

} // namespace Kernel
