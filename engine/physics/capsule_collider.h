// A capsule around the collider's centre: `height` is its whole length along `direction`, caps included.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

protected:
    glm::vec3 LocalHalfExtents(const glm::vec3& scale) const override;

private:
    // Radius and half height after the scale: the axis scales the length, the other two the radius.
    void Scaled(const glm::vec3& scale, float& radius, float& halfHeight) const;

    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Axis::Y;
};

} // namespace engine
