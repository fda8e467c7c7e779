/*
 * Keeps a list of bodies, each wrapping one Bullet object, in line with the scene's colliders and
 * rigidbodies, then steps them, reports their contacts and answers spatial queries. Registration
 * only changes the list or marks bodies dirty; the Bullet side catches up in Sync, which runs
 * before a step and before each query. A step goes from Sync through BeforeStep, Bullet and
 * AfterStep to contact delivery, and Update later blends the poses for display. Results find their
 * way back through the user pointer of the Bullet object, which leads to the body and from there
 * to the collider. Recipients, collisions and overlap ordering use member buffers that are
 * overwritten by the next use.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, 4.4 MB touched up
// front. A whole level keeps at most about 60 manifolds and 180 algorithms alive at once; past the pools
// Bullet takes each further one from the heap, so these only bound the memory held in advance.
constexpr int kManifoldPoolSize = 256;
constexpr int kCollisionAlgorithmPoolSize = 1024;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kCollisionAlgorithmPoolSize;
    return info;
}

// The cast is valid only while the user pointer holds a PhysicsBody. Objects that never had one
// set give null, so callers test the result before using it.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return static_cast<PhysicsBody*>(object->getUserPointer());
}

// Clamping comes first because shifting a 32-bit mask by a negative amount or by 32 and more is
// undefined. A layer of 40 is thus tested as bit 31 and a layer of -3 as bit 0.
bool OnLayers(const Collider& collider, unsigned layerMask) {
    const int layer = std::clamp(collider.gameObject().layer, 0, 31);
    return (layerMask >> layer) & 1u;
}

// The collider of a query's result (the shape `index` of `object`'s body) when the query takes it: on
// the layers of `mask`, and a trigger only when `triggers` asks for them.
Collider* QueriedCollider(const btCollisionObject* object, int index, unsigned mask, bool triggers) {
    const PhysicsBody* body = BodyOf(object);
    Collider* collider = body ? body->ColliderAt(index) : nullptr;
    if (!collider || !OnLayers(*collider, mask) || (collider->IsTrigger() && !triggers)) return nullptr;
    return collider;
}

// A ray's or sweep's hit normal in world space.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    // A normal is a direction, so only the rotation applies and the object's position stays out of
    // it.
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// The behaviours a collider's contacts go to: on its object, then on its rigidbody's object.
void FindRecipients(Collider& collider, std::vector<Ref<Behaviour>>& out) {
    // The second slot stays null when the rigidbody sits on the collider's own object; otherwise
    // its behaviours would be called twice for one contact. All references are gathered before the
    // first hook runs, so a hook that changes a component list does not disturb the loop in
    // Notify.
    out.clear();
    GameObject* objects[2] = {&collider.gameObject(), nullptr};
    if (Rigidbody* rigidbody = collider.AttachedRigidbody();
        rigidbody && &rigidbody->gameObject() != objects[0])
        objects[1] = &rigidbody->gameObject();
    for (GameObject* object : objects)
        if (object)
            for (const auto& component : object->Components())
                out.emplace_back(component.get());
}

// Describes the contact as seen by the receiver, with `other` as the opposite side. A receiver
// falling at (0, -5, 0) onto something at rest gets a relative velocity of (0, 5, 0). The contact
// points are left as they were, so the caller must assign them for each side.
void FillCollision(Collision& collision, Collider& other, const glm::vec3& velocity,
                   const glm::vec3& otherVelocity) {
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.gameObject();
    collision.transform = collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
    collision.relativeVelocity = otherVelocity - velocity;
}

RaycastHit MakeHit(Collider& collider, const glm::vec3& point, const btVector3& normal, float distance,
                   const glm::vec3& direction) {
    RaycastHit hit;
    hit.point = point;
    // Normalizing a zero vector would give NaN, so a hit without a usable normal faces back along
    // the query: a downward ray gets (0, 1, 0). This relies on `direction` being of unit length.
    hit.normal = normal.length2() > 0 ? glm::normalize(ToGlm(normal)) : -direction;
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.AttachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &collider.transform();
    return hit;
}

} // namespace

// With this callback set, Bullet asks it alone about each new broadphase pair and no longer
// compares collision groups and masks. Objects without a body are refused.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        return a && b && world.ShouldCollide(*a, *b);
    }
    const PhysicsWorld& world;
};

// Bullet keeps these pointers without owning what they point to. Members are built in the order
// the header declares them, not the order written here, so the header must declare the
// configuration, dispatcher, broadphase and solver before the world that takes them.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), filter_(std::make_unique<Filter>(*this)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static and trigger objects have their boxes refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // All bits set means every layer collides with every other, and with itself, until
    // SetLayerCollision says otherwise.
    layerMatrix_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
    // Each body holds a reference to the Bullet world, so the bodies go first, while that world
    // still exists.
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
    // The check above has shown that the stored bit is the opposite of `collide`, so flipping it
    // sets it. The matrix is kept symmetric: layers 2 and 5 flip bit 5 of row 2 and bit 2 of row
    // 5. A layer paired with itself has just one bit, and a second flip would undo the first.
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

// Two bodies without a rigidbody never pair, whether static or trigger. Equal owners keep a
// rigidbody apart from the triggers that move with it, and those triggers from each other. A
// trigger owned by a rigidbody against a static wall passes both tests and is left to the layers.
bool PhysicsWorld::ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const {
    if (a.Empty() || b.Empty()) return false;
    if (!a.Owner() && !b.Owner()) return false;
    if (a.Owner() == b.Owner()) return false;
    return LayersCollide(a.Layer(), b.Layer());
}

// ---- registration ----

PhysicsBody* PhysicsWorld::AddBody(std::unique_ptr<PhysicsBody> body) {
    // A body's index must equal its slot in the list, since DeleteBody uses it to find the body
    // without a search.
    body->index = static_cast<int>(bodies_.size());
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

void PhysicsWorld::DeleteBody(PhysicsBody* body) {
    const size_t index = static_cast<size_t>(body->index);
    // The last body takes the freed slot and gets its new index before the old one is destroyed:
    // deleting slot 1 of four moves the body from slot 3 to slot 1. The list therefore has no
    // stable order, and a loop over it must not delete bodies on the way.
    std::swap(bodies_[index], bodies_.back());
    bodies_[index]->index = static_cast<int>(index);
    bodies_.pop_back();
}

// Walks from the collider's own object towards the root, so the nearest rigidbody wins. One whose
// `body_` is null is passed over, which AddRigidbody and RemoveRigidbody rely on when they set or
// clear that pointer before attaching colliders again.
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
    // Only solid colliders join the rigidbody's compound. A trigger gets a body of its own that
    // still names the rigidbody as owner, and a solid collider without an owner becomes static.
    // New bodies start out dirty, so only the existing one needs marking.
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
    // A rigid body outlives its colliders and may stay behind empty, while a static or trigger
    // body exists for its single collider and is deleted with it.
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
    contacts_.Forget(collider);
    // Deliver looks at this pointer to drop contacts gathered earlier in the same step, so it has
    // to be cleared when the collider leaves.
    collider.world_ = nullptr;
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    if (collider.body_) collider.body_->MarkDirty();
}

// Solid and trigger colliders live in different kinds of body, so marking the current body dirty
// would not be enough.
void PhysicsWorld::ColliderKindChanged(Collider& collider) {
    Detach(collider);
    Attach(collider);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    rigidbody.world_ = this;
    rigidbody.body_ = AddBody(
        std::make_unique<PhysicsBody>(PhysicsBody::Kind::Rigid, rigidbody.transform(), &rigidbody, *world_));
    // The new body must already be set here, or FindOwner would pass this rigidbody over.
    // Colliders below a nested registered rigidbody stay with that one, and those not registered
    // in this world are left alone. The rest move over from their static body, or from a rigidbody
    // higher up.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>())
        if (collider->world_ == this && FindOwner(*collider) == &rigidbody) {
            Detach(*collider);
            Attach(*collider);
        }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    // The velocities live in the Bullet body, so they are copied back to the component before that
    // body is deleted.
    rigidbody.velocity_ = ToGlm(body->Rigid()->getLinearVelocity());
    rigidbody.angularVelocity_ = ToGlm(body->Rigid()->getAngularVelocity());
    // A copy is needed because Detach erases from the body's own list. Triggers are collected
    // first and detached afterwards for a similar reason: detaching one deletes its body from
    // `bodies_`, which would break the loop over it.
    std::vector<Collider*> moving = body->Colliders();
    for (const auto& other : bodies_)
        if (other->GetKind() == PhysicsBody::Kind::Trigger && other->Owner() == &rigidbody)
            moving.push_back(other->Colliders().front());
    for (Collider* collider : moving)
        Detach(*collider);
    // Cleared before attaching again, so that FindOwner goes on to a rigidbody further up or finds
    // none, in which case solid colliders turn static.
    rigidbody.body_ = nullptr;
    DeleteBody(body);
    for (Collider* collider : moving)
        Attach(*collider);
    rigidbody.world_ = nullptr;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    Sync(false);
}

void PhysicsWorld::Sync(bool stepping) {
    // Changes are forgotten in a second pass, so none is cleared while some body still has to
    // sync.
    for (const auto& body : bodies_)
        body->Sync(stepping);
    for (const auto& body : bodies_)
        body->ClearChanged();
}

void PhysicsWorld::FixedStep(float fixedDelta) {
    Sync(true);
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid) body->BeforeStep();
    // With zero substeps Bullet advances by exactly `fixedDelta` in one step, without an
    // accumulator or interpolation of its own. Pacing is left to the caller and smoothing to
    // Update.
    world_->stepSimulation(fixedDelta, 0);
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid) body->AfterStep();
    // Hooks may disable or destroy anything; each delivery checks what is still there.
    for (const ContactTracker::Entry& entry : contacts_.Update(*dispatcher_))
        Deliver(entry);
}

void PhysicsWorld::Update(float, float) {
    // The share of a fixed step that has built up since the last one: with a step of 0.02 s, 0.005
    // s left over gives 0.25. The clamp keeps a larger backlog from pushing poses beyond the last
    // step.
    const float alpha =
        std::clamp(static_cast<float>(engine_.Time().fixedAccumulator / TimeState::kFixedStep), 0.f, 1.f);
    for (const auto& body : bodies_)
        if (body->GetKind() == PhysicsBody::Kind::Rigid) body->Interpolate(alpha);
}

// Conditions are checked again before each call because the hook before it may have changed them.
// A disabled `other` ends the contact for all remaining receivers, while a receiver that is gone
// or disabled is merely skipped. The loop walks the shared `recipients_`, so no other Notify may
// start inside `fn`.
template <class Fn> void PhysicsWorld::Notify(Collider& collider, const Collider& other, Fn&& fn) {
    FindRecipients(collider, recipients_);
    for (const Ref<Behaviour>& ref : recipients_) {
        if (!other.IsActiveAndEnabled()) return;
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled() || b->IsPendingDestroy() || b->gameObject().IsPendingDestroy())
            continue;
        fn(*b);
    }
}

void PhysicsWorld::Deliver(const ContactTracker::Entry& entry) {
    Collider* a = entry.a.Get();
    Collider* b = entry.b.Get();
    // A collider an earlier hook disabled has left its pairs.
    if (!a || !b || !a->world_ || !b->world_) return;
    if (entry.trigger) {
        Notify(*a, *b, [&](Behaviour& r) { r.OnTriggerEnter(*b); });
        if (a->IsActiveAndEnabled()) Notify(*b, *a, [&](Behaviour& r) { r.OnTriggerEnter(*a); });
        return;
    }
    // The collisions handed to the hooks are reused, contact points and all, so a delivery allocates nothing.
    FillCollision(collision_, *b, entry.velocityA, entry.velocityB);
    collision_.contacts.assign(entry.points.begin(), entry.points.end());
    Notify(*a, *b, [&](Behaviour& r) { r.OnCollisionEnter(collision_); });
    if (!a->IsActiveAndEnabled()) return;
    // The entry is recorded from the first collider's side, so the second one gets the velocities
    // exchanged, the normals reversed and the two colliders of each point swapped. A normal of (0,
    // 1, 0) arrives as (0, -1, 0). The points are assigned afresh because the first round of hooks
    // had access to the same object.
    FillCollision(collision_, *a, entry.velocityB, entry.velocityA);
    collision_.contacts.assign(entry.points.begin(), entry.points.end());
    for (ContactPoint& p : collision_.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    Notify(*b, *a, [&](Behaviour& r) { r.OnCollisionEnter(collision_); });
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                 unsigned layerMask, bool includeTriggers) {
    SyncTransforms();
    btSphereShape sphere(std::max(radius, kMinShapeExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        unsigned mask = 0;
        bool triggers = false;
        std::vector<Collider*>* found = nullptr;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports pairs that are close but still apart, with a positive distance;
            // only touching or penetrating ones count as overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the probe as either of the two objects, so the collider and its
            // child index are taken from whichever side is not the probe.
            const bool probeFirst = w0->getCollisionObject() == probe;
            Collider* collider = QueriedCollider((probeFirst ? w1 : w0)->getCollisionObject(),
                                                 probeFirst ? index1 : index0, mask, triggers);
            if (!collider) return 0;
            // One collider can report several contact points but is listed once.
            if (std::find(found->begin(), found->end(), collider) == found->end()) found->push_back(collider);
            return 0;
        }
    } callback;
    callback.probe = &probe;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    results.clear();
    callback.found = &results;
    world_->contactTest(&probe, callback);

    // Sorted by the distance from the sphere's centre to each collider's centre, not to its
    // surface. Equal distances fall back to the instance id, so the result does not depend on the
    // order in which Bullet found them.
    overlapOrder_.clear();
    for (Collider* c : results)
        overlapOrder_.push_back(
            {glm::length(c->transform().TransformPoint(c->Center()) - center), c->InstanceId(), c});
    std::sort(overlapOrder_.begin(), overlapOrder_.end(), [](const OverlapEntry& x, const OverlapEntry& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.id < y.id;
    });
    for (size_t i = 0; i < overlapOrder_.size(); ++i)
        results[i] = overlapOrder_[i].collider;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, unsigned layerMask, bool includeTriggers) {
    const float length = glm::length(direction);
    const float distance = std::min(maxDistance, kMaxRayDistance);
    // Written as negated comparisons so that a NaN length is refused as well as zero. The
    // direction need not be normalized, since it is divided by its length below.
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
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* collider = QueriedCollider(r.m_collisionObject, index, mask, triggers);
            // Returning the unchanged fraction for a refused collider keeps it from shortening the
            // ray. If a trigger at 0.2 is filtered out, a wall at 0.5 is still accepted, and a
            // later hit at 0.7 is dropped as farther away.
            if (!collider || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = collider;
            normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    world_->rayTest(from, to, callback);
    if (!callback.hit) return std::nullopt;

    // The hit fraction is relative to the capped distance: 0.25 of a 40 unit ray puts the hit 10
    // units from the origin.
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
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* collider = QueriedCollider(r.m_hitCollisionObject, index, mask, triggers);
            if (!collider || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            hit = collider;
            point = r.m_hitPointLocal; // in world space for a sweep
            normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    world_->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hit) return std::nullopt;
    // The distance is how far the sphere's centre travelled, not how far the contact point lies
    // from the origin. A sphere of radius 1 sent straight at a flat wall 10 units away reports
    // about 9.
    return MakeHit(*callback.hit, ToGlm(callback.point), callback.normal,
                   callback.m_closestHitFraction * distance, unit);
}

} // namespace engine
