// Where a ray or a swept sphere first met a collider.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // the surface normal at the point, facing the ray's origin
    float distance = 0;    // from the ray's origin (for a sphere, how far its centre went)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // null for a static collider
    Transform* transform = nullptr; // the rigidbody's transform, else the collider's
};

} // namespace engine
