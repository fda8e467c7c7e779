#include "engine/navigation/nav_mesh_tile_build.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace engine {

NavMeshTileBuild::NavMeshTileBuild(const NavMeshBuilder& builder, std::vector<glm::ivec2> tiles,
                                   std::span<const ConvexVolume> obstacles, NavMeshTileCache& cache,
                                   NavMeshBuildWorkers& workers)
    : builder_(builder), obstacles_(obstacles), cache_(cache), workers_(workers), tiles_(std::move(tiles)),
      built_(tiles_.size()) {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        NavMeshBuilder::TileInput input = builder_.InputOf(tiles_[i].x, tiles_[i].y, obstacles_);
        if (input.bytes.empty()) continue; // nothing walkable reaches it
        toBuild_.push_back(i);
        // Carved tiles come and go with the obstacles' places; kept, they would push out the plain tiles
        // the next level and a retry reuse.
        if (input.carved) {
            keys_.emplace_back(std::nullopt);
            continue;
        }
        NavMeshTileCache::Key key(std::move(input.bytes));
        if (std::optional<NavMeshTileData> kept = cache_.Find(key)) {
            built_[i] = std::move(*kept);
            toBuild_.pop_back();
            continue;
        }
        keys_.emplace_back(std::move(key));
    }
    // The calling thread joins in when it finishes, so one worker fewer than there are tiles to build.
    if (toBuild_.size() > 1)
        helped_ = workers_.Start([this] { Work(); }, static_cast<unsigned>(toBuild_.size() - 1));
}

NavMeshTileBuild::~NavMeshTileBuild() {
    stop_ = true;
    if (helped_) workers_.Wait();
}

void NavMeshTileBuild::Work() {
    for (size_t i = next_++; i < toBuild_.size() && !stop_; i = next_++) {
        const size_t slot = toBuild_[i];
        built_[slot] = builder_.BuildTile(tiles_[slot].x, tiles_[slot].y, obstacles_);
    }
}

std::vector<NavMeshTileData> NavMeshTileBuild::Finish() {
    Work();
    if (helped_) workers_.Wait();
    helped_ = false;
    for (size_t i = 0; i < toBuild_.size(); ++i)
        if (keys_[i]) cache_.Store(std::move(*keys_[i]), built_[toBuild_[i]]);
    keys_.clear();
    toBuild_.clear();
    return std::move(built_);
}

} // namespace engine
