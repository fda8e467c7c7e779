#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_math.h"

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

glm::vec3 BoxCollider::LocalHalfExtents(const glm::vec3& scale) const {
    return size_ * scale * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(LocalHalfExtents(scale), glm::vec3(kMinShapeExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside a box's extents; keep it from swallowing a thin one.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

} // namespace engine
