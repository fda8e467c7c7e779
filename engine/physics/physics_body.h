// One Bullet collision object and the colliders it carries: a rigidbody with the compound of its
// solid colliders, a single static collider, or a single trigger collider.
#pragma once

#include "engine/core/transform.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsBody {
public:
    enum class Kind { Rigid, Static, Trigger };

    // `follows` is the transform whose pose the object takes: the rigidbody's, or the collider's.
    // `rigidbody` is the owner of a Rigid body, or the rigidbody a trigger moves with (may be null).
    PhysicsBody(Kind kind, Transform& follows, Rigidbody* rigidbody, btDiscreteDynamicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Kind GetKind() const { return kind_; }
    Rigidbody* Owner() const { return rigidbody_; }
    std::vector<Collider*>& Colliders() { return colliders_; }
    bool Empty() const { return colliders_.empty(); }
    // The collider of a compound child index as Bullet reports it (-1 for a lone shape).
    Collider* ColliderAt(int childIndex) const;
    int Layer() const { return layer_; }
    bool InWorld() const { return inWorld_; }
    btCollisionObject& Object() { return *object_; }
    btRigidBody* Rigid() const { return btRigidBody::upcast(object_.get()); }

    void MarkDirty() { dirty_ = true; }
    // Brings the object up to date with its colliders, its layer and transforms moved by code; `stepping`
    // when a step follows at once.
    void Sync(bool stepping);
    // Forgets transform changes seen by Sync.
    void ClearChanged();
    // Whether the body's own transform moved since the last ClearChanged.
    bool Moved() const { return transform_->ChangeStamp() != seenStamp_; }
    // Rigid only: mass, kinematic flag, gravity, constraints and drag from the owner.
    void ApplyConfig(bool startAtRest);
    // Rigid only: places the body at once, keeping its velocity.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);
    // Rigid only, before and after a step.
    void BeforeStep();
    void AfterStep();
    // Rigid only: an interpolating dynamic body's transform goes `alpha` of the way from its pose
    // before the last step to its pose after it.
    void Interpolate(float alpha);

    // The velocity the body had as the step's contacts began (zero for static ones).
    glm::vec3 ImpactVelocity() const { return impactVelocity_; }

    int index = -1; // in the world's list

private:
    struct ChildPose {
        glm::vec3 position{0.f}; // in the body's frame, world units
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f}; // the collider's world scale
        bool operator==(const ChildPose&) const = default;
    };

    ChildPose ChildPoseOf(const Collider& collider) const;
    bool ShapeOutdated() const;
    void Rebuild();
    void AddToWorld();
    void RemoveFromWorld();
    void WakeTouching();
    int CurrentLayer() const;
    void SyncRigidPose();
    bool HasPendingMove() const;
    void TargetPose(glm::vec3& position, glm::quat& rotation) const;
    void UpdateAabb();

    Kind kind_;
    Transform* transform_;
    Rigidbody* rigidbody_;
    btDiscreteDynamicsWorld& world_;
    std::vector<Collider*> colliders_;

    btEmptyShape empty_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCompoundShape> compound_;
    btCollisionShape* shape_ = &empty_; // the one in use: empty, a lone child, or the compound
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<ChildPose> childPoses_;
    glm::vec3 scale_{1.f};

    // The pose last written to the transform: a transform that differs was moved by code.
    glm::vec3 writtenPosition_{0.f};
    glm::quat writtenRotation_{1.f, 0.f, 0.f, 0.f};
    btTransform previousPose_ = btTransform::getIdentity();
    glm::vec3 impactVelocity_{0.f};
    uint64_t seenStamp_ = ~uint64_t{0}; // the transform's change stamp at the last ClearChanged
    int layer_ = 0;
    bool activeBeforeStep_ = false;
    bool stepping_ = false;       // in the sync right before a step
    bool movedSinceStep_ = false; // kinematic: moved by code since the last step
    bool dirty_ = true;
    bool inWorld_ = false;
};

} // namespace engine
