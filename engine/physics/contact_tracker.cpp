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

std::vector<ContactTracker::Entry> ContactTracker::Update(btDispatcher& dispatcher) {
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
            records_.push_back(r);
        }
    }
    std::stable_sort(records_.begin(), records_.end(),
                     [](const Record& x, const Record& y) { return x.key < y.key; });

    std::vector<Entry> entries;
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
                Entry entry;
                entry.a = head.a;
                entry.b = head.b;
                entry.trigger = head.a->IsTrigger() || head.b->IsTrigger();
                entry.velocityA = head.velocityA;
                entry.velocityB = head.velocityB;
                for (size_t k = first; k <= last; ++k)
                    entry.points.push_back(records_[k].point);
                std::stable_sort(
                    entry.points.begin(), entry.points.end(),
                    [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
                entries.push_back(std::move(entry));
            }
        }
        first = last + 1;
    }
    std::swap(touching_, next_);
    return entries;
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(touching_, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

} // namespace engine
