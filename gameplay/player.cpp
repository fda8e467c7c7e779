#include "gameplay/player.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"

namespace Gameplay {

void Player::Awake() {
    if (shoeL) shoeL->gameObject().SetActive(false);
    if (shoeR) shoeR->gameObject().SetActive(false);
}

void Player::Restart(const glm::vec3& position, const glm::quat& rotation) {
    // The machine first: leaving the seat puts the rider back at the scene's root.
    stateMachine->Restart();
    rideable_ = nullptr;
    body->SetPosition(position);
    body->SetRotation(rotation);
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    animator->Restart();
    // Off and on: last in the animation system's turn, as a new animator.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
    stateMachine->OnCollision(collision);
}

void Player::OnTriggerEnter(engine::Collider& collider) {
    stateMachine->OnTrigger(collider);
}

void Player::Idle(Gameplay::Rideable* rideable) {
    rideable_ = rideable;
    rideable->SetRider(this, true);
    stateMachine->SetState(stateMachine->ridingIdleState);
}

void Player::RideFound(Gameplay::Rideable* rideable) {
    // Taken straight from another seat (the lesson does so): that carrier lets go first, or it would go
    // on carrying, paying and counting down, and its tiring would throw the rider off this one.
    if (rideable_ && rideable_ != rideable && rideable_->Rider() == this) rideable_->ReleaseRider();
    const bool inFlight = stateMachine->seekingState && stateMachine->Current() == stateMachine->seekingState;
    rideable_ = rideable;
    rideable->SetRider(this, false);
    stateMachine->SetState(stateMachine->ridingState);
    if (inFlight) GrabbedEvent.Raise(*rideable);
}

void Player::JumpOff() {
    rideable_->ReleaseRider();
    stateMachine->SetState(stateMachine->seekingState);
}

void Player::RiderTired() {
    stateMachine->SetState(stateMachine->seekingState);
}

void Player::FallOff() {
    stateMachine->SetState(stateMachine->fallOffState);
    rideable_ = nullptr;
}

void Player::FlyToFinish() {
    stateMachine->SetState(stateMachine->preFinishState);
}

void Player::Kiss() {
    stateMachine->SetState(stateMachine->kissState);
}

void Player::DoNothing() {
    stateMachine->SetState(stateMachine->emptyState);
}

} // namespace Gameplay
