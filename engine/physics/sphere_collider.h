// A sphere around the collider's centre; the largest axis of the object's scale scales its radius.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

private:
    float ScaledRadius(const glm::vec3& scale) const;

    float radius_ = 0.5f;
};

} // namespace engine
