/*
 * Registers a collider with the physics world while it is enabled and passes its changes on to
 * that world; while world_ is null, a setter just stores its value.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->ColliderKindChanged(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderShapeChanged(*this);
}

Bounds Collider::WorldBounds() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.LossyScale();
    const glm::vec3 half = LocalHalfExtents(glm::abs(scale));
    const glm::mat3 rotation = glm::mat3_cast(t.Rotation());
    glm::vec3 extents(0.f);
    // The box of a turned box: each local axis adds its absolute share, so half extents (2, 1, 1)
    // turned 90 degrees about Z become (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(rotation[axis]) * half[axis];
    Bounds bounds;
    bounds.center = t.TransformPoint(center_);
    bounds.extents = extents;
    return bounds;
}

void Collider::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

} // namespace engine
