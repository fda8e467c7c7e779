/*
 * Builds a convex hull from scaled points and measures how far they reach from the local origin.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {
// Bullet rounds a hull by its margin outside the points; keep the rounding small.
constexpr float kHullMargin = 0.01f;
} // namespace

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

glm::vec3 MeshCollider::LocalHalfExtents(const glm::vec3& scale) const {
    // Symmetric about the origin: points from x = 1 to x = 3 give a half extent of 3, not 1.
    glm::vec3 half(kMinShapeExtent);
    for (const glm::vec3& p : points_)
        half = glm::max(half, glm::abs(p * scale));
    return half;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the box update, which recalcLocalAabb then does once for the whole
    // list.
    for (const glm::vec3& p : points_)
        hull->addPoint(ToBullet(p * scale), false);
    if (points_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

} // namespace engine
