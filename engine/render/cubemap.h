// A cube texture, the target of the sky bake and the scene's reflection source.
#pragma once

#include <cstdint>

namespace engine {

class Cubemap {
public:
    explicit Cubemap(int size = 32) : size_(size < 1 ? 1 : size) {}
    ~Cubemap();
    Cubemap(const Cubemap&) = delete;
    Cubemap& operator=(const Cubemap&) = delete;

    int Size() const { return size_; }
    // The GL texture name (made empty on first use). Needs a current context.
    unsigned Handle();
    // Incremented by every bake, so that users can tell it has contents.
    uint64_t BakeCount() const { return bakes_; }
    void MarkBaked() { ++bakes_; }

private:
    int size_;
    unsigned handle_ = 0;
    uint64_t generation_ = 0;
    uint64_t bakes_ = 0;
};

} // namespace engine
