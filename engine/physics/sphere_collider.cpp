#include "engine/physics/sphere_collider.h"

#include "engine/physics/bullet_math.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    return std::max(radius_ * std::max({scale.x, scale.y, scale.z}), kMinShapeExtent);
}

glm::vec3 SphereCollider::LocalHalfExtents(const glm::vec3& scale) const {
    // In the object's scaled frame, so that a rotation of the transform does not grow the box.
    return glm::vec3(ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

} // namespace engine
