// The level catalogue reader on any text: it never crashes, and what it accepts names only build
// indices that have a scene and has an entry in the cycle.
#include "core/level_catalog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto hasScene = [](int ix) { return ix >= 1 && ix <= 16; };
    const Kernel::LevelCatalogResult read =
        Kernel::ParseLevelCatalog(std::string_view(reinterpret_cast<const char*>(data), size), hasScene);
    if (!read.error.empty()) {
        if (!read.levels.empty()) std::abort();
        return 0;
    }
    if (read.levels.empty()) std::abort();
    if (!std::all_of(read.levels.begin(), read.levels.end(), [&](const auto& e) { return hasScene(e.ix); }))
        std::abort();
    if (std::none_of(read.levels.begin(), read.levels.end(), [](const auto& e) { return e.cycle; }))
        std::abort();
    return 0;
}
