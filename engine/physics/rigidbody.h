// A body the physics world moves: dynamic (gravity, forces, contacts push it; its pose is written to
// the transform after every step; a transform set by code places it there, velocity kept) or
// kinematic (in each step it moves to where its transform is, with the velocity that takes, pushing
// dynamic bodies on its way; SetPosition and SetRotation place it without a velocity).
// The colliders on its object and descendants make its shape; its centre of mass is the transform's
// origin. Velocities are in metres and radians per second, world axes.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class PhysicsBody;
class PhysicsWorld;

enum class ForceMode {
    Force,          // newtons (or newton metres), over the next step
    Acceleration,   // like Force, ignoring mass
    Impulse,        // at once, newton seconds
    VelocityChange, // at once, ignoring mass
};

// World axes along which the body may not move or about which it may not turn.
enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
    kFreezeAll = 63,
};

class Rigidbody : public Behaviour {
public:
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return kinematic_; }
    // Turning dynamic starts the body at rest.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    unsigned Constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);
    // Each step multiplies the velocity by 1 / (1 + drag * step).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // A dynamic body that interpolates shows, every frame, its pose between the last two steps
    // (up to a step behind), so that it moves smoothly when frames outnumber steps, as in slow motion.
    bool Interpolation() const { return interpolation_; }
    void SetInterpolation(bool on) { interpolation_ = on; }

    // A kinematic body's velocity is the one its last step moved it with.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // The body's pose as the physics world has it.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Teleports body and transform at once.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Moves to the pose in the next step: a kinematic body sweeps there (pushing and touching what
    // lies in the way), a dynamic one is placed there. The transform follows after the step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Force modes act on a dynamic body only. Torque: about world axes through the centre of mass.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    void ConfigChanged(bool kinematicChanged);

    PhysicsWorld* world_ = nullptr; // set while enabled
    PhysicsBody* body_ = nullptr;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool interpolation_ = false;
    unsigned constraints_ = kFreezeNone;
    // Kept while the body is out of the world.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

} // namespace engine
