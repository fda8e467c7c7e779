// A rider: the character that sits on carriers. Carriers, the user control and the level move it
// between its states through the operations here.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gameplay {

class PlayerStateMachine;
class Rideable;

class Player : public engine::Behaviour {
public:
    bool isUserControlled = false; // set at creation by the user rider controller
    PlayerStateMachine* stateMachine = nullptr;
    engine::Animator* animator = nullptr; // its object is the visible character model
    engine::Rigidbody* body = nullptr;    // kinematic except in flight
    engine::Transform* shoeL = nullptr;   // hidden at creation; shown by the video-mode opening
    engine::Transform* shoeR = nullptr;
    engine::Transform* heel = nullptr;
    // Raised when the rider grabs a carrier in flight, as she takes its seat.
    engine::Event<Gameplay::Rideable&> GrabbedEvent;

    // The carrier the rider sits on or has just left; none after a fall-off.
    Gameplay::Rideable* Rideable() const { return rideable_; }

    void Idle(Gameplay::Rideable* rideable);
    // Takes the seat of `rideable`, releasing the carrier it still sits on.
    void RideFound(Gameplay::Rideable* rideable);
    // Leaves the carrier, which walks on riderless; Rideable() keeps it, as the launch is computed from it.
    void JumpOff();
    void RiderTired();
    // Enters the fall-off with Rideable() still set, then clears it.
    void FallOff();
    void FlyToFinish();
    void Kiss();
    void DoNothing();
    // For a computer rider kept for reuse: off any seat, at the pose, it starts as a newly made one does
    // (its starting state, the animator's default state); seat it with RideFound.
    void Restart(const glm::vec3& position, const glm::quat& rotation);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& collider) override;

private:
    Gameplay::Rideable* rideable_ = nullptr;
};

} // namespace Gameplay
