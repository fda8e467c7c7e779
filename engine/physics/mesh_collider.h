// A convex hull of a point list (always convex: concave meshes are not supported).
#pragma once

#include "engine/physics/collider.h"

#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    const std::vector<glm::vec3>& Points() const { return points_; }
    // Points in the object's local frame, around the collider's centre.
    void SetPoints(std::vector<glm::vec3> points);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> points_;
};

} // namespace engine
