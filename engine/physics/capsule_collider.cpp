/*
 * Turns a radius, a whole length and an axis into a Bullet capsule. The setters store absolute
 * values and report a shape change; the bounds and the shape both take their sizes from Scaled, so
 * they agree on how small or flat values are clamped.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/bullet_math.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Scaled(const glm::vec3& scale, float& radius, float& halfHeight) const {
    const int axis = static_cast<int>(direction_);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(radius_ * across, kMinShapeExtent);
    // Never shorter than a ball: radius 0.5 and height 0.6 at scale 1 give max(0.3, 0.5) = 0.5,
    // which keeps the cylinder length in CreateShape from going negative.
    halfHeight = std::max(height_ * scale[axis] * 0.5f, radius);
}

glm::vec3 CapsuleCollider::LocalHalfExtents(const glm::vec3& scale) const {
    float radius, halfHeight;
    Scaled(scale, radius, halfHeight);
    glm::vec3 half(radius);
    half[static_cast<int>(direction_)] = halfHeight;
    return half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    float radius, halfHeight;
    Scaled(scale, radius, halfHeight);
    // Bullet wants the length without the caps: height 2 and radius 0.5 give 2 * (1 - 0.5) = 1.
    const float cylinder = 2.f * (halfHeight - radius);
    switch (direction_) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

} // namespace engine
