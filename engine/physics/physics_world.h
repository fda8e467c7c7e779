// The physics world (over Bullet), one per engine: `engine.Service<PhysicsWorld>()`.
//
// Each fixed step (0.02 s of scaled time, after the components' FixedUpdate) it takes in colliders,
// bodies and transforms changed by code, steps the simulation with gravity 9.81 down, writes the
// poses of dynamic bodies to their transforms and then calls OnCollisionEnter / OnTriggerEnter on
// the enabled behaviours of both parties: on the collider's object and, when it moves with a
// rigidbody on another object, on that object as well. In the frame's update stage it moves the
// transforms of interpolating bodies between their last two step poses.
//
// Which pairs report: every pair of colliders where at least one side moves with a Rigidbody
// (dynamic or kinematic), on layers that collide, and not both on the same Rigidbody. So dynamic vs
// anything, kinematic vs kinematic and kinematic vs static all report; static vs static never does.
// A pair with a trigger reports OnTriggerEnter (the trigger pushes nothing), any other pair
// OnCollisionEnter. Contacts are found on the poses the bodies have as the step begins (the poses the
// game set or saw), so a body reports a touch in the step that starts with it touching.
//
// Entry: a pair enters in the first step in which two of its surfaces touch (separation <= 1 mm); it
// stays in while Bullet keeps contact points for it (they go beyond about 2 cm of separation), and
// it reports again after leaving. A collider that is disabled leaves all its pairs. A hook that
// disables or destroys an object stops the deliveries still due to it in that step.
//
// Layers: pairs are filtered by the layer of the body's object (for a rigidbody, its own object's
// layer, whatever the layers of the child colliders' objects); queries filter by each collider's
// object's layer.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast_hit.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Behaviour;
class Collider;
class Engine;
class PhysicsBody;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void FixedStep(float fixedDelta) override;
    // Moves interpolating bodies' transforms between their last two step poses.
    void Update(float deltaTime, float unscaledDeltaTime) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // The collision matrix: every pair of layers collides until told otherwise.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Enabled colliders overlapping the sphere on the layers of `layerMask`, nearest first: ordered by
    // the distance from `center` to the collider's centre (its transform point of Center()), then by
    // the order the colliders were created in.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                         bool includeTriggers);
    // The same into `results` (emptied first): with room kept from call to call it allocates nothing.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                       unsigned layerMask, bool includeTriggers);
    // The nearest collider the ray meets within `maxDistance`. `direction` need not be unit length.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      unsigned layerMask, bool includeTriggers);

    // The first collider a sphere of `radius` meets when swept from `origin` along `direction`; the hit's
    // distance is how far the sphere's centre travelled. Colliders it overlaps at the start are not hit.
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance, unsigned layerMask, bool includeTriggers);

    // Brings the simulation up to date with changes made by code; steps and queries do it themselves.
    void SyncTransforms();

    // The longest ray a query casts, in metres.
    static constexpr float kMaxRayDistance = 100000.f;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Filter;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderKindChanged(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);

    void Sync(bool stepping);
    Rigidbody* FindOwner(const Collider& collider) const;
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    PhysicsBody* AddBody(std::unique_ptr<PhysicsBody> body);
    void DeleteBody(PhysicsBody* body);
    bool ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const;
    void Deliver(const ContactTracker::Entry& entry);
    template <class Fn> void Notify(Collider& collider, const Collider& other, Fn&& fn);

    Engine& engine_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // After the world: bodies take themselves out of it as they go.
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::array<uint32_t, 32> layerMatrix_;
    ContactTracker contacts_;
    // Scratch of one delivery, and of one overlap query.
    std::vector<Ref<Behaviour>> recipients_;
    Collision collision_;
    struct OverlapEntry {
        float distance;
        uint64_t id;
        Collider* collider;
    };
    std::vector<OverlapEntry> overlapOrder_;
};

} // namespace engine
