/*
 * Owns one tile's buffer, taken from and returned to Detour's allocator, and passes it on by move
 * or release so that it is freed once.
 */
#include "engine/navigation/nav_mesh_tile_data.h"

#include <DetourAlloc.h>
#include <cstring>
#include <utility>

namespace engine {

NavMeshTileData NavMeshTileData::CopyOf(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return {};
    // The mesh frees tile data with dtFree, so the copy has to come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!data) return {};
    std::memcpy(data, bytes.data(), bytes.size());
    return {data, static_cast<int>(bytes.size())};
}

NavMeshTileData::NavMeshTileData(NavMeshTileData&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

NavMeshTileData& NavMeshTileData::operator=(NavMeshTileData&& other) noexcept {
    if (this != &other) {
        if (data_) dtFree(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

NavMeshTileData::~NavMeshTileData() {
    if (data_) dtFree(data_);
}

unsigned char* NavMeshTileData::Release() {
    // Callers must read Size() before releasing, as it is zero afterwards.
    size_ = 0;
    return std::exchange(data_, nullptr);
}

} // namespace engine
