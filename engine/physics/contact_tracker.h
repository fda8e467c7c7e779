// Which collider pairs touch from one physics step to the next, read from Bullet's contact
// manifolds, and which of them began touching in the last step.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

class ContactTracker {
public:
    // A pair that began touching; `a` is the collider created first, the points are seen from it.
    struct Entry {
        Ref<Collider> a, b;
        bool trigger = false;
        glm::vec3 velocityA{0.f}, velocityB{0.f}; // as the step began
        std::vector<ContactPoint> points;         // deepest first
    };

    // Reads the manifolds of the step just taken. Entries come ordered by the pair's collider ids; they stay
    // valid until the next update.
    std::span<const Entry> Update(btDispatcher& dispatcher);
    // A collider that goes leaves all its pairs: it enters again when it comes back.
    void Forget(const Collider& collider);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Record {
        PairKey key;
        Collider* a;
        Collider* b;
        glm::vec3 velocityA, velocityB;
        ContactPoint point; // seen from a
        uint32_t order;     // among the records of the step
    };

    std::vector<Record> records_;          // scratch of one update
    std::vector<Entry> entries_;           // kept with their points' room, reused update after update
    std::vector<PairKey> touching_, next_; // sorted
};

} // namespace engine
