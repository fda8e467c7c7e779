// Turns world-space walkable geometry and blocking volumes into Detour tile data, one tile at a time, so a
// change in one place rebuilds only the tiles around it.
#pragma once

#include "engine/navigation/convex_volume.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_tile_data.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavMeshBuildSettings& settings);

    // Triangles steeper than the settings' slope are kept as solid ground that no one walks on.
    void AddWalkable(std::span<const glm::vec3> vertices, std::span<const int> triangles);
    void AddBlocked(ConvexVolume volume);

    bool HasGeometry() const { return !meshes_.empty(); }
    const NavMeshBuildSettings& Settings() const { return settings_; }
    glm::vec3 Origin() const { return boundsMin_; }
    float TileWorldSize() const;
    int TilesX() const;
    int TilesZ() const;
    // The tiles whose build reads anything inside the x/z box; false when it misses the grid.
    bool TileRange(const glm::vec2& min, const glm::vec2& max, glm::ivec2& first, glm::ivec2& last) const;
    // Whether cutting `volume` can change any tile: it has to come within a step of the geometry's heights.
    bool Reaches(const ConvexVolume& volume) const;
    // Empty where the tile has no walkable polygon. `obstacles` cut holes like blocked sources.
    NavMeshTileData BuildTile(int tileX, int tileZ, std::span<const ConvexVolume> obstacles) const;
    // Every byte the tile's build reads: the settings, its voxel box, and the walkable sources and blocking
    // shapes that reach into it, in the order they are applied. Equal input builds an equal tile.
    struct TileInput {
        std::vector<std::byte> bytes; // empty when no walkable source reaches the tile: it has no polygon
        bool carved = false;          // some of `obstacles` reach into it
    };
    TileInput InputOf(int tileX, int tileZ, std::span<const ConvexVolume> obstacles) const;

private:
    struct Mesh {
        std::vector<float> vertices;
        std::vector<int> triangles;
        std::vector<unsigned char> areas;
        glm::vec3 min{0.f}, max{0.f};
    };

    struct TileSources;

    int BorderCells() const;
    TileSources Gather(int tileX, int tileZ, std::span<const ConvexVolume> obstacles) const;
    NavMeshTileData Build(const TileSources& sources) const;

    NavMeshBuildSettings settings_;
    std::vector<Mesh> meshes_;
    std::vector<ConvexVolume> blocked_;
    glm::vec3 boundsMin_{0.f}, boundsMax_{0.f};
};

} // namespace engine
