// A box around the collider's centre. Its edges are rounded by Bullet's margin (4 cm, less on thin boxes).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

private:
    glm::vec3 size_{1.f};
};

} // namespace engine
