#include "engine/navigation/nav_mesh_tile_cache.h"

#include <cstring>
#include <iterator>
#include <openssl/evp.h>
#include <utility>

namespace engine {

NavMeshTileCache::Key::Key(std::vector<std::byte> input) : input_(std::move(input)) {
    unsigned int length = 0;
    EVP_Digest(input_.data(), input_.size(), digest_.data(), &length, EVP_sha256(), nullptr);
}

size_t NavMeshTileCache::DigestHash::operator()(const Digest& d) const {
    size_t h = 0;
    std::memcpy(&h, d.data(), sizeof h);
    return h;
}

size_t NavMeshTileCache::Entry::Bytes() const {
    return key.input_.size() + tile.size() + sizeof(Entry);
}

NavMeshTileCache::NavMeshTileCache(size_t capacityBytes) : capacity_(capacityBytes) {}

std::optional<NavMeshTileData> NavMeshTileCache::Find(const Key& key) {
    const auto found = byDigest_.find(key.digest_);
    // The digest only finds the candidate: the whole input has to match.
    if (found == byDigest_.end() || found->second->key.input_ != key.input_) {
        ++misses_;
        return std::nullopt;
    }
    ++hits_;
    entries_.splice(entries_.begin(), entries_, found->second);
    return NavMeshTileData::CopyOf(found->second->tile);
}

void NavMeshTileCache::Store(Key key, const NavMeshTileData& tile) {
    if (const auto found = byDigest_.find(key.digest_); found != byDigest_.end()) Erase(found->second);
    const std::span<const unsigned char> bytes = tile.Bytes();
    Entry entry{std::move(key), {bytes.begin(), bytes.end()}};
    if (entry.Bytes() > capacity_) return;
    bytes_ += entry.Bytes();
    entries_.push_front(std::move(entry));
    byDigest_.emplace(entries_.front().key.digest_, entries_.begin());
    Trim();
}

void NavMeshTileCache::Clear() {
    entries_.clear();
    byDigest_.clear();
    bytes_ = 0;
}

void NavMeshTileCache::SetCapacity(size_t bytes) {
    capacity_ = bytes;
    Trim();
}

void NavMeshTileCache::Erase(std::list<Entry>::iterator entry) {
    bytes_ -= entry->Bytes();
    byDigest_.erase(entry->key.digest_);
    entries_.erase(entry);
}

void NavMeshTileCache::Trim() {
    while (bytes_ > capacity_ && !entries_.empty())
        Erase(std::prev(entries_.end()));
}

} // namespace engine
