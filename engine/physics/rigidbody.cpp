/*
 * Keeps a body's settings and velocities in its own fields and passes changes on to the Bullet
 * body while `body_` is set, so code may configure it before it is enabled. The configuration
 * setters store their value first, then ConfigChanged has the body read it. Velocity and pose
 * getters prefer Bullet's value and fall back to the stored velocity or the transform. SetPosition
 * and SetRotation act at once, while MovePosition and MoveRotation only leave a target for the
 * next step. Forces and sleep calls do nothing without a body or on a kinematic one.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

void Rigidbody::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveRigidbody(*this);
}

void Rigidbody::ConfigChanged(bool kinematicChanged) {
    // True reaches ApplyConfig only for a switch from kinematic to dynamic, so `kinematic_` must
    // already hold its new value here.
    if (body_) body_->ApplyConfig(kinematicChanged && !kinematic_);
}

void Rigidbody::SetMass(float kilograms) {
    mass_ = std::max(kilograms, 0.f);
    ConfigChanged(false);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, a repeated SetKinematic(false) would stop a moving body.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (!kinematic) velocity_ = angularVelocity_ = glm::vec3(0.f);
    ConfigChanged(true);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ConfigChanged(false);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    // Bits outside the six axes are dropped: 71 (64 + 7) becomes 7, kFreezePosition.
    constraints_ = constraints & kFreezeAll;
    ConfigChanged(false);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    ConfigChanged(false);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    ConfigChanged(false);
}

glm::vec3 Rigidbody::Velocity() const {
    return body_ ? ToGlm(body_->Rigid()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (!body_) return;
    body_->Rigid()->setLinearVelocity(ToBullet(velocity));
    // Bullet does not wake a body when its velocity is set, so a sleeping one would stay put.
    if (!kinematic_) body_->Rigid()->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? ToGlm(body_->Rigid()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (!body_) return;
    body_->Rigid()->setAngularVelocity(ToBullet(radiansPerSecond));
    if (!kinematic_) body_->Rigid()->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    if (body_ && body_->InWorld()) return ToGlm(body_->Rigid()->getWorldTransform().getOrigin());
    return transform().Position();
}

glm::quat Rigidbody::Rotation() const {
    if (body_ && body_->InWorld()) return ToGlm(body_->Rigid()->getWorldTransform().getRotation());
    return transform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    // A pending MovePosition would override this placement in the next step; a pending
    // MoveRotation stays.
    movePosition_.reset();
    transform().SetPosition(position);
    if (body_ && body_->InWorld()) body_->Teleport(transform().Position(), Rotation());
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    moveRotation_.reset();
    transform().SetRotation(rotation);
    if (body_ && body_->InWorld()) body_->Teleport(Position(), transform().Rotation());
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btRigidBody& body = *body_->Rigid();
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Dividing by the inverse mass multiplies by the mass: at 2 kg, an acceleration of 3
        // becomes a force of 6.
        body.applyCentralForce(f / body.getInvMass());
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet's force and impulse calls
        // apply, so it is applied here; an axis with factor 0 gains no speed.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    btRigidBody& body = *body_->Rigid();
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
    body.activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || kinematic_) return;
    btRigidBody& body = *body_->Rigid();
    // Cleared first, so that the body does not resume its old motion on waking.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_ && !kinematic_) body_->Rigid()->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && !kinematic_ && !body_->Rigid()->isActive();
}

} // namespace engine
