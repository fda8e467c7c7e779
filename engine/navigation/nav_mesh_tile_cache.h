// Detour tiles kept by the exact input they were built from, so a tile whose geometry, blocking shapes
// and settings come again (the same piece of track in the next level, the level played again, an obstacle
// gone from where it stood) is copied instead of voxelised again. The input is looked up by a 64-bit hash
// of it and then compared in full: a tile is reused only for byte-identical input, whatever the hash. The
// least recently used tiles go once the kept inputs and tiles pass the capacity.
#pragma once

#include "engine/navigation/nav_mesh_tile_data.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class NavMeshTileCache {
public:
    static constexpr size_t kDefaultCapacityBytes = size_t{256} << 10;

    // A tile's input with its hash, computed once for the look-up and the store.
    class Key {
    public:
        explicit Key(std::vector<std::byte> input);
        const std::vector<std::byte>& Input() const { return input_; }

    private:
        friend class NavMeshTileCache;
        std::vector<std::byte> input_;
        std::uint64_t hash_ = 0;
    };

    explicit NavMeshTileCache(size_t capacityBytes = kDefaultCapacityBytes);

    // A copy of the tile built from exactly this input (empty data for a tile without polygons), or
    // nothing when no such tile is kept.
    std::optional<NavMeshTileData> Find(const Key& key);
    // Keeps a copy of `tile`, built from `key`'s input.
    void Store(Key key, const NavMeshTileData& tile);

    void Clear();
    // Drops the least recently used tiles down to `bytes`; 0 keeps nothing.
    void SetCapacity(size_t bytes);
    size_t Capacity() const { return capacity_; }
    // The kept inputs and tiles.
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    // Look-ups answered and not, since the cache was made.
    size_t Hits() const { return hits_; }
    size_t Misses() const { return misses_; }

private:
    struct Entry {
        Key key;
        std::vector<unsigned char> tile;
        size_t Bytes() const;
    };

    void Erase(std::list<Entry>::iterator entry);
    void Trim();

    size_t capacity_;
    size_t bytes_ = 0;
    size_t hits_ = 0, misses_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> byHash_;
};

} // namespace engine
