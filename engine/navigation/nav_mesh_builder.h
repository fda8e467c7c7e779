// Turns world-space walkable geometry and blocking volumes into Detour tile data, one tile at a time, so a
// change in one place rebuilds only the tiles around it.
#pragma once

#include "engine/navigation/convex_volume.h"
#include "engine/navigation/nav_mesh_build_settings.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

// One tile's Detour data; owned until handed to the mesh with Release().
class NavMeshTileData {
public:
    NavMeshTileData() = default;
    NavMeshTileData(unsigned char* data, int size) : data_(data), size_(size) {}
    NavMeshTileData(NavMeshTileData&& other) noexcept;
    NavMeshTileData& operator=(NavMeshTileData&& other) noexcept;
    ~NavMeshTileData();

    bool Empty() const { return data_ == nullptr; }
    int Size() const { return size_; }
    unsigned char* Release();

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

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

private:
    struct Mesh {
        std::vector<float> vertices;
        std::vector<int> triangles;
        std::vector<unsigned char> areas;
        glm::vec3 min{0.f}, max{0.f};
    };

    int BorderCells() const;

    NavMeshBuildSettings settings_;
    std::vector<Mesh> meshes_;
    std::vector<ConvexVolume> blocked_;
    glm::vec3 boundsMin_{0.f}, boundsMax_{0.f};
};

} // namespace engine
