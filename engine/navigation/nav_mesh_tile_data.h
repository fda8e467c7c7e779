// One tile's Detour data, allocated the way the mesh frees it; owned until handed to the mesh with Release().
#pragma once

#include <span>

namespace engine {

class NavMeshTileData {
public:
    NavMeshTileData() = default;
    NavMeshTileData(unsigned char* data, int size) : data_(data), size_(size) {}
    // A copy of `bytes`; empty for no bytes.
    static NavMeshTileData CopyOf(std::span<const unsigned char> bytes);
    NavMeshTileData(NavMeshTileData&& other) noexcept;
    NavMeshTileData& operator=(NavMeshTileData&& other) noexcept;
    ~NavMeshTileData();

    bool Empty() const { return data_ == nullptr; }
    int Size() const { return size_; }
    std::span<const unsigned char> Bytes() const { return {data_, static_cast<size_t>(size_)}; }
    unsigned char* Release();

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

} // namespace engine
