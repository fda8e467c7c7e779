// What a collision-entry hook receives: the other party and the points where the two touch.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.f};  // midway between the two surfaces
    glm::vec3 normal{0.f}; // unit, from the other collider into this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Seen from the body that receives it; the pointers stay valid for the duration of the hook.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the body the other collider moves with; null for a static one
    GameObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;   // the other rigidbody's transform, else the other collider's
    // The other's velocity minus this one's, in the step the contact began.
    glm::vec3 relativeVelocity{0.f};
    // Deepest first.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace engine
