/*
 * Keeps one Bullet object in line with a scene transform and its colliders, and brings simulated
 * motion back to the transform. Sync carries scene changes into Bullet, by a rebuild, a new layer
 * or a new pose. Around a step, BeforeStep saves the state the step will overwrite and AfterStep
 * writes the result to the transform and drops the requested moves; Interpolate then blends
 * between the last two poses. For dynamic bodies, the written pose remembers what physics last put
 * in the transform, which is how a move made by game code is told from physics' own writes.
 */
#include "engine/physics/physics_body.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Every object joins one broadphase group; which pairs meet is decided by the world's filter.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// Bullet takes a mass of zero to mean an immovable body, so a dynamic one must stay above it.
constexpr float kMinMass = 1e-4f;
// A dynamic body slower than these (m/s, rad/s) for two seconds falls asleep.
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepTurnRate = 0.1f;

// Bullet damps by (1 - d)^step; this d gives the 1 / (1 + drag * step) of a drag coefficient.
float DampingFor(float drag) {
    // With a step of 0.02 s and drag 1, d = 1 - 1.02^-50, about 0.63, and (1 - d)^0.02 is 1 / 1.02
    // again. Negative drag counts as zero.
    const float step = static_cast<float>(TimeState::kFixedStep);
    return std::clamp(1.f - std::pow(1.f + std::max(drag, 0.f) * step, -1.f / step), 0.f, 1.f);
}

// Reads three neighbouring bits as X, Y and Z, starting at firstBit; a set bit gives factor 0,
// which stops motion on that axis. The constraint flags must keep that order.
btVector3 Factors(unsigned constraints, unsigned firstBit) {
    return {constraints & firstBit ? 0.f : 1.f, constraints & (firstBit << 1) ? 0.f : 1.f,
            constraints & (firstBit << 2) ? 0.f : 1.f};
}

} // namespace

PhysicsBody::PhysicsBody(Kind kind, Transform& follows, Rigidbody* rigidbody, btDiscreteDynamicsWorld& world)
    : kind_(kind), transform_(&follows), rigidbody_(rigidbody), world_(world) {
    if (kind_ == Kind::Rigid) {
        motion_ = std::make_unique<btDefaultMotionState>();
        btRigidBody::btRigidBodyConstructionInfo info(1.f, motion_.get(), &empty_);
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepTurnRate;
        object_ = std::make_unique<btRigidBody>(info);
        // The velocities held by the Rigidbody carry over to the new Bullet body;
        // ApplyConfig(false) leaves them alone.
        Rigid()->setLinearVelocity(ToBullet(rigidbody_->velocity_));
        Rigid()->setAngularVelocity(ToBullet(rigidbody_->angularVelocity_));
        ApplyConfig(false);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(&empty_);
        if (kind_ == Kind::Static) {
            object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            object_->setActivationState(ISLAND_SLEEPING);
        } else {
            object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet skips a pair when both objects are inactive, so this one stays awake to be
            // tested against static objects and sleeping bodies.
            object_->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    object_->setUserPointer(this);
}

PhysicsBody::~PhysicsBody() {
    // Bullet's world keeps a raw pointer to object_, so the object must leave before the members
    // are freed.
    if (inWorld_) RemoveFromWorld();
}

// Works because Rebuild adds the child shapes in the order of colliders_. A shape used without a
// compound can report -1, which falls back to the front collider; null comes back only when there
// are no colliders.
Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < colliders_.size()) return colliders_[childIndex];
    return colliders_.empty() ? nullptr : colliders_.front();
}

int PhysicsBody::CurrentLayer() const {
    // A rigidbody's own object, or the object of a static or trigger collider.
    return std::clamp(transform_->gameObject().layer, 0, 31);
}

PhysicsBody::ChildPose PhysicsBody::ChildPoseOf(const Collider& collider) const {
    ChildPose pose;
    const Transform* t = &collider.transform();
    // On the body's own object there is no offset or turn, just the scale.
    if (t == transform_) {
        pose.scale = transform_->LossyScale();
        return pose;
    }
    // Composed from local values up to the body, so that it stays exact while the body moves.
    glm::vec3 position(0.f), scale(1.f);
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    for (; t && t != transform_; t = t->Parent()) {
        // From the child upwards: a child at (1, 0, 0) under a parent at (0, 3, 0) with scale 2
        // and no turn ends at (2, 3, 0).
        position = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * position);
        rotation = t->LocalRotation() * rotation;
        scale = t->LocalScale() * scale;
    }
    // A Bullet pose holds no scale, so the body's own scale goes into the child's offset and size.
    const glm::vec3 bodyScale = transform_->LossyScale();
    if (t == transform_) {
        pose.position = bodyScale * position;
        pose.rotation = rotation;
        pose.scale = bodyScale * scale;
    } else { // no longer below the body: go by the world poses
        const Transform& c = collider.transform();
        const glm::quat inverse = glm::inverse(transform_->Rotation());
        pose.position = inverse * (c.Position() - transform_->Position());
        pose.rotation = inverse * c.Rotation();
        pose.scale = c.LossyScale();
    }
    return pose;
}

bool PhysicsBody::ShapeOutdated() const {
    if (Moved() && transform_->LossyScale() != scale_) return true;
    if (kind_ != Kind::Rigid) return false;
    // The stamp is the cheap test: a pose is composed only for a collider whose transform changed,
    // and the shape counts as outdated only if that pose differs from the one it was built with.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Transform& t = colliders_[i]->transform();
        if (&t != transform_ && t.ChangeStamp() != colliders_[i]->seenStamp_ &&
            ChildPoseOf(*colliders_[i]) != childPoses_[i])
            return true;
    }
    return false;
}

void PhysicsBody::Rebuild() {
    dirty_ = false;
    // Out of the world before the shape changes, because Bullet's cached pairs were set up for the
    // old one.
    if (inWorld_) RemoveFromWorld();
    scale_ = transform_->LossyScale();

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders_.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    childPoses_.clear();
    bool offset = false;
    for (Collider* collider : colliders_) {
        const ChildPose pose = ChildPoseOf(*collider);
        // Sizes take the absolute scale while the centre keeps the sign: under scale -2 a centre
        // at x = 1 goes to x = -2, and the shape is built for scale 2.
        std::unique_ptr<btCollisionShape> shape = collider->CreateShape(glm::abs(pose.scale));
        const glm::vec3 centre = pose.position + pose.rotation * (collider->Center() * pose.scale);
        offset = offset || centre != glm::vec3(0.f) || pose.rotation != glm::quat(1.f, 0.f, 0.f, 0.f);
        compound->addChildShape(ToBullet(pose.rotation, centre), shape.get());
        shapes.push_back(std::move(shape));
        childPoses_.push_back(pose);
    }
    // A lone shape at the body's origin needs no compound around it, which makes its pairs cheaper.
    if (colliders_.empty())
        shape_ = &empty_;
    else if (colliders_.size() == 1 && !offset)
        shape_ = shapes.front().get();
    else
        shape_ = compound.get();
    // The object switches to the new shape before the assignments below free the old ones. The
    // compound holds raw pointers to its children, so shapes_ must live as long as it does.
    object_->setCollisionShape(shape_);
    compound_ = std::move(compound);
    shapes_ = std::move(shapes);

    if (kind_ == Kind::Rigid) {
        // Runs after the shape is set, since the inertia is computed from it, and before
        // AddToWorld, so it does not remove and add the body itself.
        ApplyConfig(false);
        glm::vec3 position;
        glm::quat rotation;
        TargetPose(position, rotation);
        Teleport(position, rotation);
        // Marks the transform's pose as already known, so it is not taken for a move by game code
        // later. With a move pending the body stands at the target instead, and AfterStep records
        // the pose.
        if (!HasPendingMove()) {
            writtenPosition_ = transform_->Position();
            writtenRotation_ = transform_->Rotation();
        }
    } else {
        object_->setWorldTransform(ToBullet(transform_->Rotation(), transform_->Position()));
    }
    AddToWorld();
}

void PhysicsBody::AddToWorld() {
    // Remembered so that Sync can notice a layer change.
    layer_ = CurrentLayer();
    if (btRigidBody* body = Rigid()) {
        world_.addRigidBody(body, kGroup, kMask);
        // Adding sends a sleeping body's state to Bullet's default; keep the kinematic one awake.
        if (rigidbody_->kinematic_) body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world_.addCollisionObject(object_.get(), kGroup, kMask);
    }
    inWorld_ = true;
}

void PhysicsBody::WakeTouching() {
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* other = manifold->getBody0() == object_.get()   ? manifold->getBody1()
                                         : manifold->getBody1() == object_.get() ? manifold->getBody0()
                                                                                 : nullptr;
        // Wakes dynamic bodies only; static and kinematic ones ignore it.
        if (other) const_cast<btCollisionObject*>(other)->activate();
    }
}

void PhysicsBody::RemoveFromWorld() {
    // Comes before the removal, which discards the manifolds this reads.
    WakeTouching(); // what rested on it must notice it is gone
    if (btRigidBody* body = Rigid())
        world_.removeRigidBody(body);
    else
        world_.removeCollisionObject(object_.get());
    inWorld_ = false;
}

// Tries the most thorough update first: a rebuild also takes in the layer and the pose, so nothing
// is left to do after it. The stepping flag is kept for UpdateAabb.
void PhysicsBody::Sync(bool stepping) {
    stepping_ = stepping;
    if (!dirty_ && ShapeOutdated()) dirty_ = true;
    if (dirty_) {
        Rebuild();
        return;
    }
    if (layer_ != CurrentLayer()) { // pairs are filtered when they form: form them again
        RemoveFromWorld();
        AddToWorld();
    }
    if (kind_ == Kind::Rigid) {
        SyncRigidPose();
    } else if (Moved()) {
        // Bullet does not wake a sleeper when a static object is moved away from under it, so the
        // touching bodies are woken while their contacts are still listed.
        WakeTouching();
        object_->setWorldTransform(ToBullet(transform_->Rotation(), transform_->Position()));
        UpdateAabb();
    }
}

// Outside a step, or for an inactive object, the box is refreshed at once; otherwise the
// broadphase would go on finding the object at its old place.
void PhysicsBody::UpdateAabb() {
    // A step brings the boxes of awake objects up to date itself.
    if (inWorld_ && !(stepping_ && object_->isActive())) world_.updateSingleAabb(object_.get());
}

// Belongs after Sync: ShapeOutdated skips a collider whose stamp matches, so a change marked here
// before it was taken in would go unnoticed.
void PhysicsBody::ClearChanged() {
    seenStamp_ = transform_->ChangeStamp();
    for (Collider* collider : colliders_)
        collider->seenStamp_ = collider->transform().ChangeStamp();
}

bool PhysicsBody::HasPendingMove() const {
    return rigidbody_->movePosition_.has_value() || rigidbody_->moveRotation_.has_value();
}

// A half that was not requested comes from the transform: with only a rotation pending, the
// position stays as it is.
void PhysicsBody::TargetPose(glm::vec3& position, glm::quat& rotation) const {
    position = rigidbody_->movePosition_.value_or(transform_->Position());
    rotation = rigidbody_->moveRotation_.value_or(transform_->Rotation());
}

void PhysicsBody::SyncRigidPose() {
    const bool moved = HasPendingMove();
    if (!moved && !Moved()) return;
    glm::vec3 position;
    glm::quat rotation;
    TargetPose(position, rotation);
    if (rigidbody_->kinematic_) {
        // The step takes the motion state as the target and works out the velocity that reaches it.
        const btTransform target = ToBullet(rotation, position);
        motion_->setWorldTransform(target);
        // The interpolation transform stays at the old pose, as Bullet takes the velocity from the
        // distance between the two: 0.1 m in a 0.02 s step is 5 m/s.
        object_->setWorldTransform(target);
        // AfterStep puts a kinematic body that stood still to sleep, and Bullet would not work out
        // a velocity for a sleeping one.
        if (object_->getActivationState() == ISLAND_SLEEPING)
            object_->forceActivationState(DISABLE_DEACTIVATION);
        movedSinceStep_ = true;
        UpdateAabb();
        return;
    }
    if (!moved) {
        // The transform also counts as changed after physics' own writes. Without this test an
        // interpolated pose, which lags behind the body, would be teleported back into it and
        // would keep it awake.
        if (transform_->Position() == writtenPosition_ && transform_->Rotation() == writtenRotation_) return;
        writtenPosition_ = position;
        writtenRotation_ = rotation;
    }
    Teleport(position, rotation);
}

// Sets the body, interpolation and motion state poses together, so that no jump is blended or
// turned into velocity; the body's own velocities are kept. A dynamic body wakes, as it may now
// hang in the air.
void PhysicsBody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody* body = Rigid();
    const btTransform pose = ToBullet(rotation, position);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    motion_->setWorldTransform(pose);
    if (!rigidbody_->kinematic_) body->activate(true);
    UpdateAabb();
}

void PhysicsBody::ApplyConfig(bool startAtRest) {
    btRigidBody* body = Rigid();
    const Rigidbody& rb = *rigidbody_;
    const bool wasInWorld = inWorld_;
    // Bullet looks at a body's flags when it is added, so they change while it is out; the last
    // line puts it back only if it was in.
    if (wasInWorld) RemoveFromWorld();

    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) {
        // Bullet drives a kinematic body from its motion state: start it where the body is.
        motion_->setWorldTransform(body->getWorldTransform());
        body->setInterpolationWorldTransform(body->getWorldTransform());
        // A mass of zero makes Bullet mark the body static. Writing the flags gathered above
        // afterwards removes that mark, so these two calls must keep their order.
        body->setMassProps(0.f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = std::max(rb.mass_, kMinMass);
        // A solid ball has 0.4 * mass * radius^2, and 0.4 * 0.25 = 0.1.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f); // a half-metre ball, for a shapeless body
        if (shape_ != &empty_) shape_->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags);
        body->forceActivationState(ACTIVE_TAG);
        // The body starts awake with its full time before it may sleep again.
        body->setDeactivationTime(0);
    }
    // Derives the world-space inertia from the mass properties just set and the current rotation.
    body->updateInertiaTensor();
    if (startAtRest) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->setLinearFactor(Factors(rb.constraints_, kFreezePositionX));
    body->setAngularFactor(Factors(rb.constraints_, kFreezeRotationX));
    body->setDamping(DampingFor(rb.drag_), DampingFor(rb.angularDrag_));
    if (rb.useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(world_.getGravity());
    } else {
        // Adding a body gives it the world's gravity unless this flag is set, so the flag must be
        // in place before AddToWorld.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    if (wasInWorld) AddToWorld();
}

// The velocity is taken before contacts are solved, so it is the speed of approach and not of the
// rebound. A kinematic body gets its velocity during the step, so AfterStep reads that one.
void PhysicsBody::BeforeStep() {
    const btRigidBody* body = Rigid();
    activeBeforeStep_ = body->isActive();
    previousPose_ = body->getWorldTransform();
    if (!rigidbody_->kinematic_) impactVelocity_ = ToGlm(body->getLinearVelocity());
}

void PhysicsBody::Interpolate(float alpha) {
    const btRigidBody* body = Rigid();
    if (!rigidbody_->interpolation_ || rigidbody_->kinematic_ || !inWorld_ || !body->isActive()) return;
    // A transform moved by code since the last write is left for the next step to take.
    if (transform_->Position() != writtenPosition_ || transform_->Rotation() != writtenRotation_) return;
    const btTransform& current = body->getWorldTransform();
    // Alpha 0 is the pose before the last step and 1 the pose after it: from x = 1 to x = 2, alpha
    // 0.25 shows 1.25. The Bullet body itself is not moved.
    const btVector3 position = previousPose_.getOrigin().lerp(current.getOrigin(), alpha);
    const btQuaternion rotation = previousPose_.getRotation().slerp(current.getRotation(), alpha);
    transform_->SetPositionAndRotation(ToGlm(position), ToGlm(rotation));
    // Read back from the transform, because later tests compare exactly and it may round what it
    // was given.
    writtenPosition_ = transform_->Position();
    writtenRotation_ = transform_->Rotation();
}

void PhysicsBody::AfterStep() {
    const btRigidBody* body = Rigid();
    // Read before the requests are cleared at the end.
    const bool moved = HasPendingMove();
    if (rigidbody_->kinematic_) {
        impactVelocity_ = ToGlm(body->getLinearVelocity());
        if (moved) {
            // Without a requested move the transform already holds the pose the body was driven
            // to, so there is nothing to write.
            const btTransform& pose = body->getWorldTransform();
            transform_->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        }
        // A kinematic body that stood still through a step sleeps: the steps leave it out (its box, its
        // velocity, its pairs with other sleepers and static objects) until it is moved again.
        if (!movedSinceStep_ && inWorld_) object_->forceActivationState(ISLAND_SLEEPING);
        movedSinceStep_ = false;
    } else if (activeBeforeStep_ || body->isActive() || moved) {
        // Testing activity on both sides of the step catches the last motion of a body that just
        // fell asleep and the first of one woken by a contact.
        const btTransform& pose = body->getWorldTransform();
        transform_->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        writtenPosition_ = transform_->Position();
        writtenRotation_ = transform_->Rotation();
    }
    // A requested move lasts for one step; left in place, it would override the transform in the
    // next Sync.
    rigidbody_->movePosition_.reset();
    rigidbody_->moveRotation_.reset();
}

} // namespace engine
