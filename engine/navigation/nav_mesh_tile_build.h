// Some tiles of a builder's grid, in the making: those whose input was built before come from the tile
// cache at once, the others are voxelised on the worker threads, which start on them right away, so the
// calling thread can do other work meanwhile. Finish() lends the calling thread to what is left, waits for
// the workers and keeps the new tiles in the cache, all but those obstacles carve. The builder and the
// obstacles must stay put until then; the workers only read them.
#pragma once

#include "engine/navigation/convex_volume.h"
#include "engine/navigation/nav_mesh_build_workers.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_tile_cache.h"

#include <atomic>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class NavMeshTileBuild {
public:
    NavMeshTileBuild(const NavMeshBuilder& builder, std::vector<glm::ivec2> tiles,
                     std::span<const ConvexVolume> obstacles, NavMeshTileCache& cache,
                     NavMeshBuildWorkers& workers);
    NavMeshTileBuild(const NavMeshTileBuild&) = delete;
    NavMeshTileBuild& operator=(const NavMeshTileBuild&) = delete;
    // Waits for the workers; the tiles not yet taken are dropped.
    ~NavMeshTileBuild();

    const std::vector<glm::ivec2>& Tiles() const { return tiles_; }
    // The tiles' data in the order of Tiles(); empty where a tile has no polygon. Once only.
    std::vector<NavMeshTileData> Finish();

private:
    void Work();

    const NavMeshBuilder& builder_;
    std::span<const ConvexVolume> obstacles_;
    NavMeshTileCache& cache_;
    NavMeshBuildWorkers& workers_;
    std::vector<glm::ivec2> tiles_;
    std::vector<NavMeshTileData> built_;
    std::vector<std::optional<NavMeshTileCache::Key>>
        keys_; // of the tiles being built (none for carved ones)
    std::vector<size_t> toBuild_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    bool helped_ = false; // the workers took the job
};

} // namespace engine
