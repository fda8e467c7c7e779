// Base of the shapes bodies collide with. A collider moves with the nearest enabled Rigidbody on its
// object or an ancestor (several colliders of one body form a compound); without one it is static.
// A trigger never pushes: it reports entries to both sides. The body is chosen when the collider is
// enabled (or a Rigidbody above it is enabled or disabled): after moving a collider under another
// body, disable and enable it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour, public BoundsSource {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in the object's local frame.
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The rigidbody this collider moves with; null while static or not enabled.
    Rigidbody* AttachedRigidbody() const { return attached_; }

    Kind BoundsKind() const override { return Kind::Collider; }
    // The world box around the shape at its transform's current pose.
    Bounds WorldBounds() const override;

    // The shape centred at its own origin, sized for the object's world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Half the size of the shape's box in the object's scaled local frame.
    virtual glm::vec3 LocalHalfExtents(const glm::vec3& scale) const = 0;
    // Rebuilds the shape in the world after a size change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;

    PhysicsWorld* world_ = nullptr;     // set while enabled
    uint64_t seenStamp_ = ~uint64_t{0}; // the transform's change stamp its body last took in
    PhysicsBody* body_ = nullptr;
    Rigidbody* attached_ = nullptr;
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
};

} // namespace engine
