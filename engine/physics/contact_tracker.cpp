#include "engine/physics/contact_tracker.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

#include <algorithm>

namespace engine {

namespace {

// Separation at which two surfaces count as touching, in metres. A touching pair stays in for as long
// as Bullet keeps points for it, which it does up to its contact threshold (2 cm).
constexpr float kTouchSlop = 0.001f;

glm::vec3 VelocityOf(const PhysicsBody& body) {
    return body.GetKind() == PhysicsBody::Kind::Rigid ? body.ImpactVelocity() : glm::vec3(0.f);
}

} // namespace

std::span<const ContactTracker::Entry> ContactTracker::Update(btDispatcher& dispatcher) {
    records_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const auto* body0 = static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
        const auto* body1 = static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = manifold->getContactPoint(j);
            Collider* c0 = body0->ColliderAt(cp.m_index0);
            Collider* c1 = body1->ColliderAt(cp.m_index1);
            if (!c0 || !c1) continue;
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Record r;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = {r.a->InstanceId(), r.b->InstanceId()};
            r.velocityA = VelocityOf(swap ? *body1 : *body0);
            r.velocityB = VelocityOf(swap ? *body0 : *body1);
            // Bullet's normal points from body 1 into body 0.
            const glm::vec3 normal = ToGlm(cp.m_normalWorldOnB);
            r.point.normal = swap ? -normal : normal;
            r.point.point = (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB())) * 0.5f;
            r.point.separation = cp.getDistance();
            r.point.thisCollider = r.a;
            r.point.otherCollider = r.b;
            r.order = static_cast<uint32_t>(records_.size());
            records_.push_back(r);
        }
    }
    // By pair, points of one pair in the order Bullet gave them; std::sort needs no buffer, unlike a
    // stable sort, so a step allocates nothing.
    std::sort(records_.begin(), records_.end(), [](const Record& x, const Record& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    size_t entries = 0;
    next_.clear();
    for (size_t first = 0; first < records_.size();) {
        size_t last = first;
        float deepest = records_[first].point.separation;
        while (last + 1 < records_.size() && records_[last + 1].key == records_[first].key)
            deepest = std::min(deepest, records_[++last].point.separation);
        const Record& head = records_[first];
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), head.key);
        if (wasTouching || deepest <= kTouchSlop) {
            next_.push_back(head.key);
            if (!wasTouching) {
                if (entries == entries_.size()) entries_.emplace_back();
                Entry& entry = entries_[entries++];
                entry.a = head.a;
                entry.b = head.b;
                entry.trigger = head.a->IsTrigger() || head.b->IsTrigger();
                entry.velocityA = head.velocityA;
                entry.velocityB = head.velocityB;
                entry.points.clear();
                for (size_t k = first; k <= last; ++k)
                    entry.points.push_back(records_[k].point);
                // Deepest first; equally deep ones in Bullet's order (a handful: an insertion sort).
                for (size_t i = 1; i < entry.points.size(); ++i)
                    for (size_t j = i; j > 0 && entry.points[j].separation < entry.points[j - 1].separation;
                         --j)
                        std::swap(entry.points[j], entry.points[j - 1]);
            }
        }
        first = last + 1;
    }
    std::swap(touching_, next_);
    return {entries_.data(), entries};
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(touching_, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

} // namespace engine
