/*
 * Keeps copies of built tiles in a list ordered by last use, with a map from input hash to list
 * entry. A find moves its entry to the front, a store puts a new one there, and trimming removes
 * from the back. List, map and byte count have to change together. There is no lock, so calls must
 * not overlap.
 */
#include "engine/navigation/nav_mesh_tile_cache.h"

#include <cstring>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// A bijective scramble of 64 bits in which each input bit reaches every output bit.
std::uint64_t Scramble(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Eight bytes at a time; a hash only has to spread the inputs, the full compare decides.
std::uint64_t Hash(const std::vector<std::byte>& bytes) {
    // Starting from the length tells apart inputs that differ only in trailing zero bytes, which
    // the zero-filled tail below would merge.
    std::uint64_t h = Scramble(0x9e3779b97f4a7c15ull ^ bytes.size());
    size_t at = 0;
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        h = Scramble(h ^ word);
    }
    std::uint64_t tail = 0;
    if (at < bytes.size()) std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    return Scramble(h ^ tail);
}

} // namespace

// input_ is declared before hash_, so the hash reads the bytes after the move.
NavMeshTileCache::Key::Key(std::vector<std::byte> input) : input_(std::move(input)), hash_(Hash(input_)) {}

size_t NavMeshTileCache::Entry::Bytes() const {
    return key.input_.size() + tile.size() + sizeof(Entry);
}

NavMeshTileCache::NavMeshTileCache(size_t capacityBytes) : capacity_(capacityBytes) {}

std::optional<NavMeshTileData> NavMeshTileCache::Find(const Key& key) {
    const auto found = byHash_.find(key.hash_);
    // The hash only finds the candidate: the whole input has to match.
    if (found == byHash_.end() || found->second->key.input_ != key.input_) {
        ++misses_;
        return std::nullopt;
    }
    ++hits_;
    // Splicing keeps the list iterators in byHash_ valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return NavMeshTileData::CopyOf(found->second->tile);
}

void NavMeshTileCache::Store(Key key, const NavMeshTileData& tile) {
    // There is one entry per hash: a different input with the same hash gives way to the new one.
    if (const auto found = byHash_.find(key.hash_); found != byHash_.end()) Erase(found->second);
    const std::span<const unsigned char> bytes = tile.Bytes();
    Entry entry{std::move(key), {bytes.begin(), bytes.end()}};
    // A tile too big for the whole cache is not kept, so the trim below never drops the entry just
    // added.
    if (entry.Bytes() > capacity_) return;
    bytes_ += entry.Bytes();
    entries_.push_front(std::move(entry));
    byHash_.emplace(entries_.front().key.hash_, entries_.begin());
    Trim();
}

void NavMeshTileCache::Clear() {
    entries_.clear();
    byHash_.clear();
    bytes_ = 0;
}

void NavMeshTileCache::SetCapacity(size_t bytes) {
    capacity_ = bytes;
    Trim();
}

void NavMeshTileCache::Erase(std::list<Entry>::iterator entry) {
    bytes_ -= entry->Bytes();
    byHash_.erase(entry->key.hash_);
    entries_.erase(entry);
}

void NavMeshTileCache::Trim() {
    while (bytes_ > capacity_ && !entries_.empty())
        Erase(std::prev(entries_.end()));
}

} // namespace engine
