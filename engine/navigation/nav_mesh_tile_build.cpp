#include "engine/navigation/nav_mesh_tile_build.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr unsigned kMaxBuildWorkers = 8;

} // namespace

NavMeshTileBuild::NavMeshTileBuild(const NavMeshBuilder& builder, std::vector<glm::ivec2> tiles,
                                   std::span<const ConvexVolume> obstacles, NavMeshTileCache& cache)
    : builder_(builder), obstacles_(obstacles), cache_(cache), tiles_(std::move(tiles)),
      built_(tiles_.size()) {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        std::vector<std::byte> input = builder_.TileInput(tiles_[i].x, tiles_[i].y, obstacles_);
        if (input.empty()) continue; // nothing walkable reaches it
        NavMeshTileCache::Key key(std::move(input));
        if (std::optional<NavMeshTileData> kept = cache_.Find(key)) {
            built_[i] = std::move(*kept);
            continue;
        }
        keys_.push_back(std::move(key));
        toBuild_.push_back(i);
    }
    // The calling thread joins in when it finishes, so one worker fewer than the threads the work can use.
    const size_t threads = std::min<size_t>(
        {std::max(std::thread::hardware_concurrency(), 1u), kMaxBuildWorkers, toBuild_.size()});
    for (size_t i = 1; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
}

NavMeshTileBuild::~NavMeshTileBuild() {
    stop_ = true;
    Join();
}

void NavMeshTileBuild::Work() {
    for (size_t i = next_++; i < toBuild_.size() && !stop_; i = next_++) {
        const size_t slot = toBuild_[i];
        built_[slot] = builder_.BuildTile(tiles_[slot].x, tiles_[slot].y, obstacles_);
    }
}

void NavMeshTileBuild::Join() {
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

std::vector<NavMeshTileData> NavMeshTileBuild::Finish() {
    Work();
    Join();
    for (size_t i = 0; i < toBuild_.size(); ++i)
        cache_.Store(std::move(keys_[i]), built_[toBuild_[i]]);
    keys_.clear();
    toBuild_.clear();
    return std::move(built_);
}

} // namespace engine
