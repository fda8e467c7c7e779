#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Separation at which two surfaces count as touching, in metres.
constexpr float kTouchSlop = 0.001f;

using PairKey = std::pair<uint64_t, uint64_t>;

PhysicsBody* BodyOf(const btCollisionObject* object) {
    return static_cast<PhysicsBody*>(object->getUserPointer());
}

bool OnLayers(const Collider& collider, unsigned layerMask) {
    const int layer = std::clamp(collider.gameObject().layer, 0, 31);
    return (layerMask >> layer) & 1u;
}

// The behaviours a collider's contacts go to: on its object, then on its rigidbody's object.
std::vector<Ref<Behaviour>> Recipients(Collider& collider) {
    std::vector<Ref<Behaviour>> out;
    GameObject* objects[2] = {&collider.gameObject(), nullptr};
    if (Rigidbody* rigidbody = collider.AttachedRigidbody();
        rigidbody && &rigidbody->gameObject() != objects[0])
        objects[1] = &rigidbody->gameObject();
    for (GameObject* object : objects)
        if (object)
            for (const auto& component : object->Components())
                out.emplace_back(component.get());
    return out;
}

template <class Fn> void Notify(Collider& collider, const Collider& other, Fn&& fn) {
    for (const Ref<Behaviour>& ref : Recipients(collider)) {
        if (!other.IsActiveAndEnabled()) return;
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled() || b->IsPendingDestroy() || b->gameObject().IsPendingDestroy())
            continue;
        fn(*b);
    }
}

Collision MakeCollision(Collider& other, const std::vector<ContactPoint>& contacts, const glm::vec3& velocity,
                        const glm::vec3& otherVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity = otherVelocity - velocity;
    collision.contacts = contacts;
    return collision;
}

RaycastHit MakeHit(Collider& collider, const glm::vec3& point, const btVector3& normal, float distance,
                   const glm::vec3& direction) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.length2() > 0 ? glm::normalize(ToGlm(normal)) : -direction;
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.AttachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    return hit;
}

} // namespace

struct PhysicsWorld::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        return a && b && world.ShouldCollide(*a, *b);
    }
    const PhysicsWorld& world;
};

// A pair that entered this step, with its points seen from `a`.
struct PhysicsWorld::ContactGroup {
    Ref<Collider> a, b;
    bool trigger = false;
    glm::vec3 velocityA{0.f}, velocityB{0.f};
    std::vector<ContactPoint> points;
};

PhysicsWorld::PhysicsWorld(Engine&)
    : filter_(std::make_unique<Filter>(*this)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static and trigger objects have their boxes refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    layerMatrix_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    bodies_.clear();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBullet(gravity));
    // Bullet passes a new gravity to awake bodies only.
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid && body->Owner()->UseGravity())
            body->Rigid()->setGravity(ToBullet(gravity));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    if (LayersCollide(layerA, layerB) == collide) return;
    layerMatrix_[layerA] ^= 1u << layerB;
    if (layerA != layerB) layerMatrix_[layerB] ^= 1u << layerA;
    // Pairs are filtered as they form: rebuilt bodies form them again.
    for (const auto& body : bodies_)
        body->MarkDirty();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (layerMatrix_[layerA] >> layerB) & 1u;
}

bool PhysicsWorld::ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const {
    if (a.Empty() || b.Empty()) return false;
    if (!a.Owner() && !b.Owner()) return false;
    if (a.Owner() == b.Owner()) return false;
    return LayersCollide(a.Layer(), b.Layer());
}

// ---- registration ----

PhysicsBody* PhysicsWorld::AddBody(std::unique_ptr<PhysicsBody> body) {
    body->index = static_cast<int>(bodies_.size());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsWorld::DeleteBody(PhysicsBody* body) {
    const size_t index = static_cast<size_t>(body->index);
    std::swap(bodies_[index], bodies_.back());
    bodies_[index]->index = static_cast<int>(index);
    bodies_.pop_back();
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->body_)
                return rigidbody;
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody* owner = FindOwner(collider);
    collider.attached_ = owner;
    if (!collider.isTrigger_ && owner) {
        collider.body_ = owner->body_;
        owner->body_->Colliders().push_back(&collider);
        owner->body_->MarkDirty();
        return;
    }
    const auto kind = collider.isTrigger_ ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static;
    collider.body_ = AddBody(std::make_unique<PhysicsBody>(kind, collider.transform(), owner, *world_));
    collider.body_->Colliders().push_back(&collider);
}

void PhysicsWorld::Detach(Collider& collider) {
    PhysicsBody* body = collider.body_;
    if (!body) return;
    if (body->GetKind() == PhysicsBody::Kind::Rigid) {
        std::erase(body->Colliders(), &collider);
        body->MarkDirty();
    } else {
        DeleteBody(body);
    }
    collider.body_ = nullptr;
    collider.attached_ = nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.world_ = this;
    Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Detach(collider);
    const uint64_t id = collider.InstanceId();
    std::erase_if(touching_, [id](const PairKey& key) { return key.first == id || key.second == id; });
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    if (collider.body_) collider.body_->MarkDirty();
}

void PhysicsWorld::ColliderKindChanged(Collider& collider) {
    Detach(collider);
    Attach(collider);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    rigidbody.world_ = this;
    rigidbody.body_ = AddBody(
        std::make_unique<PhysicsBody>(PhysicsBody::Kind::Rigid, rigidbody.transform(), &rigidbody, *world_));
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>())
        if (collider->world_ == this && FindOwner(*collider) == &rigidbody) {
            Detach(*collider);
            Attach(*collider);
        }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    rigidbody.velocity_ = ToGlm(body->Rigid()->getLinearVelocity());
    rigidbody.angularVelocity_ = ToGlm(body->Rigid()->getAngularVelocity());
    std::vector<Collider*> moving = body->Colliders();
    for (const auto& other : bodies_)
        if (other->GetKind() == PhysicsBody::Kind::Trigger && other->Owner() == &rigidbody)
            moving.push_back(other->Colliders().front());
    for (Collider* collider : moving)
        Detach(*collider);
    rigidbody.body_ = nullptr;
    DeleteBody(body);
    for (Collider* collider : moving)
        Attach(*collider);
    rigidbody.world_ = nullptr;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    for (const auto& body : bodies_)
        body->Sync();
    for (const auto& body : bodies_)
        body->ClearChanged();
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    SyncTransforms();
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid) body->BeforeStep();
    world_->stepSimulation(fixedDelta, 0);
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid) body->AfterStep();
    ReportContacts();
}

void PhysicsWorld::ReportContacts() {
    struct Record {
        PairKey key;
        Collider* a;
        Collider* b;
        ContactPoint point; // seen from a
    };
    const auto velocityOf = [](const Collider& collider) {
        const Rigidbody* rigidbody = collider.AttachedRigidbody();
        return rigidbody && rigidbody->body_ ? rigidbody->body_->ImpactVelocity() : glm::vec3(0.f);
    };
    std::vector<Record> records;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const PhysicsBody* body0 = BodyOf(manifold->getBody0());
        const PhysicsBody* body1 = BodyOf(manifold->getBody1());
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = manifold->getContactPoint(j);
            Collider* c0 = body0->ColliderAt(cp.m_index0);
            Collider* c1 = body1->ColliderAt(cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Record r;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = {r.a->InstanceId(), r.b->InstanceId()};
            // Bullet's normal points from body 1 into body 0.
            const glm::vec3 normal = ToGlm(cp.m_normalWorldOnB);
            r.point.normal = swap ? -normal : normal;
            r.point.point = (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB())) * 0.5f;
            r.point.separation = cp.getDistance();
            r.point.thisCollider = r.a;
            r.point.otherCollider = r.b;
            records.push_back(r);
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& x, const Record& y) { return x.key < y.key; });

    std::vector<PairKey> touching;
    std::vector<ContactGroup> entries;
    for (size_t first = 0; first < records.size();) {
        size_t last = first;
        float deepest = records[first].point.separation;
        while (last + 1 < records.size() && records[last + 1].key == records[first].key)
            deepest = std::min(deepest, records[++last].point.separation);
        const Record& head = records[first];
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), head.key);
        if (wasTouching || deepest <= kTouchSlop) {
            touching.push_back(head.key);
            if (!wasTouching) {
                ContactGroup entry;
                entry.a = head.a;
                entry.b = head.b;
                entry.trigger = head.a->IsTrigger() || head.b->IsTrigger();
                entry.velocityA = velocityOf(*head.a);
                entry.velocityB = velocityOf(*head.b);
                for (size_t k = first; k <= last; ++k)
                    entry.points.push_back(records[k].point);
                std::stable_sort(
                    entry.points.begin(), entry.points.end(),
                    [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
                entries.push_back(std::move(entry));
            }
        }
        first = last + 1;
    }
    touching_ = std::move(touching);

    // Hooks may disable or destroy anything; each delivery checks what is still there.
    for (const ContactGroup& entry : entries)
        Deliver(entry);
}

void PhysicsWorld::Deliver(const ContactGroup& entry) {
    Collider* a = entry.a.Get();
    Collider* b = entry.b.Get();
    // A collider an earlier hook disabled has left its pairs.
    if (!a || !b || !a->world_ || !b->world_) return;
    if (entry.trigger) {
        Notify(*a, *b, [&](Behaviour& r) { r.OnTriggerEnter(*b); });
        if (a->IsActiveAndEnabled()) Notify(*b, *a, [&](Behaviour& r) { r.OnTriggerEnter(*a); });
        return;
    }
    const Collision forA = MakeCollision(*b, entry.points, entry.velocityA, entry.velocityB);
    Notify(*a, *b, [&](Behaviour& r) { r.OnCollisionEnter(forA); });
    if (!a->IsActiveAndEnabled()) return;
    std::vector<ContactPoint> flipped = entry.points;
    for (ContactPoint& p : flipped) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    const Collision forB = MakeCollision(*a, flipped, entry.velocityB, entry.velocityA);
    Notify(*b, *a, [&](Behaviour& r) { r.OnCollisionEnter(forB); });
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                                   bool includeTriggers) {
    SyncTransforms();
    btSphereShape sphere(std::max(radius, kMinShapeExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        unsigned mask = 0;
        bool triggers = false;
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            const PhysicsBody* body = BodyOf((probeFirst ? w1 : w0)->getCollisionObject());
            Collider* collider = body ? body->ColliderAt(probeFirst ? index1 : index0) : nullptr;
            if (!collider || !OnLayers(*collider, mask) || (collider->IsTrigger() && !triggers)) return 0;
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
            return 0;
        }
    } callback;
    callback.probe = &probe;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    world_->contactTest(&probe, callback);

    struct Entry {
        float distance;
        uint64_t id;
        Collider* collider;
    };
    std::vector<Entry> sorted;
    for (Collider* c : callback.found)
        sorted.push_back(
            {glm::length(c->transform().TransformPoint(c->Center()) - center), c->InstanceId(), c});
    std::sort(sorted.begin(), sorted.end(), [](const Entry& x, const Entry& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
    });
    std::vector<Collider*> out;
    for (const Entry& e : sorted)
        out.push_back(e.collider);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, unsigned layerMask, bool includeTriggers) {
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, kMaxRayDistance);
    if (!(length > 0) || !(distance > 0)) return std::nullopt;
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * distance);

    struct Callback : btCollisionWorld::RayResultCallback {
        unsigned mask = 0;
        bool triggers = false;
        Collider* hit = nullptr;
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const PhysicsBody* body = BodyOf(r.m_collisionObject);
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* collider = body ? body->ColliderAt(index) : nullptr;
            if (!collider || !OnLayers(*collider, mask) || (collider->IsTrigger() && !triggers) ||
                r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = collider;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    world_->rayTest(from, to, callback);
    if (!callback.hit) return std::nullopt;

    return MakeHit(*callback.hit, origin + unit * (callback.m_closestHitFraction * distance), callback.normal,
                   callback.m_closestHitFraction * distance, unit);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   unsigned layerMask, bool includeTriggers) {
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, kMaxRayDistance);
    if (!(length > 0) || !(distance > 0)) return std::nullopt;
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const btSphereShape sphere(std::max(radius, kMinShapeExtent));
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * distance));

    struct Callback : btCollisionWorld::ConvexResultCallback {
        unsigned mask = 0;
        bool triggers = false;
        Collider* hit = nullptr;
        btVector3 point{0, 0, 0}, normal{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const PhysicsBody* body = BodyOf(r.m_hitCollisionObject);
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* collider = body ? body->ColliderAt(index) : nullptr;
            if (!collider || !OnLayers(*collider, mask) || (collider->IsTrigger() && !triggers) ||
                r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            hit = collider;
            point = r.m_hitPointLocal; // in world space for a sweep
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    world_->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hit) return std::nullopt;
    return MakeHit(*callback.hit, ToGlm(callback.point), callback.normal,
                   callback.m_closestHitFraction * distance, unit);
}

} // namespace engine
