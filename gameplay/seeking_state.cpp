/*
 * Launches the rider off its carrier and runs the search for the next one. Enter saves the time
 * scale, frees the body and applies LaunchImpulse; Update then eases time down and passes a ground
 * point ahead of the rider to FindTarget, whose answer a touch hands to RideFound. Exit restores
 * the time scale and the kinematic body, and OnCollision picks the state that follows a miss. The
 * carrier being left must still be the player's Rideable when Enter runs.
 */
#include "gameplay/seeking_state.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/aim_target.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace Gameplay {

void SeekingState::Awake() {
    gameController_ = engine::FindObjectOfType<Controllers::GameController>();
    if (aimTarget) aimTarget->gameObject().SetActive(false);
}

glm::vec3 SeekingState::LaunchImpulse(const Gameplay::Rideable& carrier) const {
    return LaunchImpulse(carrier.transform().Forward(), carrier.launchPowerMultiplier);
}

// With the defaults, a multiplier of 1 and a forward of (0, 0, 1), the -45 degree tilt gives (0,
// 7.07, 7.07), and halving y leaves (0, 3.54, 7.07). The axis is the world's X, so a level forward
// gains height from its Z part alone.
glm::vec3 SeekingState::LaunchImpulse(const glm::vec3& forward, float powerMultiplier) const {
    const glm::quat tilt = glm::angleAxis(glm::radians(jumpVerticalAngle), glm::vec3(1, 0, 0));
    glm::vec3 impulse = tilt * forward * (jumpForwardPower * powerMultiplier);
    impulse.y *= jumpUpPowerMultiplier;
    return impulse;
}

void SeekingState::Enter() {
    if (aimTarget) aimTarget->gameObject().SetActive(true);
    defaultTimeScale_ = engine::Time::TimeScale();
    slowMoT_ = 0;
    slowingTime_ = true;
    // Made dynamic before AddForce, since a kinematic body does not respond to forces.
    Player()->body->SetKinematic(false);
    Player()->animator->SetTrigger(JumpOffTrigger);
    Player()->body->AddForce(LaunchImpulse(*Player()->Rideable()), engine::ForceMode::Impulse);
}

void SeekingState::Update() {
    const float dt = engine::Time::DeltaTime();
    if (slowMoT_ < 1) {
        slowMoT_ += dt / slowMoEnterDuration;
        const float scale = engine::Time::TimeScale();
        const float slowMo = std::clamp(
            slowMoValue * Controllers::GameController::GlobalsOf(gameController_).slowMotion, 0.01f, 1.f);
        // Blends from the current scale, not the saved one: at 1, with a target of 0.2 and
        // slowMoT_ at 0.5, it sets 0.6. Once slowMoT_ reaches 1 the result is exactly slowMo and
        // the block stops running.
        engine::Time::SetTimeScale(scale + (slowMo - scale) * std::clamp(slowMoT_, 0.f, 1.f));
    }

    const engine::Transform& t = Player()->transform();
    const glm::vec3 p = t.Position(), f = t.Forward();
    const glm::vec3 aimPoint(p.x + f.x * aimOffset, 0, p.z + f.z * aimOffset);
    if (aimTarget)
        aimTarget->radiusScale = Controllers::GameController::GlobalsOf(gameController_).aimRingRadius;
    if (Gameplay::Rideable* target = FindTarget(aimPoint)) {
        target->Highlight();
        if (Controllers::GameController::InputDown(false)) Player()->RideFound(target);
    }
    if (aimTarget) aimTarget->SetPosition(aimPoint);
}

Gameplay::Rideable* SeekingState::FindTarget(const glm::vec3& aimPoint) const {
    const float radius = aimTarget ? aimTarget->Radius() : 1.f;
    Gameplay::Rideable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    engine::Physics::OverlapSphere(aimPoint, radius, inRing_, 1u << engine::Layers::kRideable);
    for (engine::Collider* collider : inRing_) {
        engine::Rigidbody* body = collider->AttachedRigidbody();
        auto* carrier = body ? body->gameObject().GetComponent<Gameplay::Rideable>() : nullptr;
        if (!carrier || !carrier->CanRide()) continue;
        const float distance = glm::distance(carrier->transform().Position(), aimPoint);
        // Strictly nearer, so a tie keeps the earlier hit and a carrier found through several
        // colliders does no harm.
        if (distance < bestDistance) {
            best = carrier;
            bestDistance = distance;
        }
    }
    return best;
}

void SeekingState::Exit() {
    if (aimTarget) aimTarget->gameObject().SetActive(false);
    Player()->body->SetKinematic(true);
    engine::Time::SetTimeScale(defaultTimeScale_);
    slowingTime_ = false;
}

void SeekingState::OnDestroy() {
    // Exit clears the flag, so a state destroyed after its flight leaves the current time scale
    // alone.
    if (slowingTime_) engine::Time::SetTimeScale(defaultTimeScale_);
}

// Other layers are ignored and the flight goes on.
void SeekingState::OnCollision(const engine::Collision& collision) {
    PlayerStateMachine& machine = *Player()->stateMachine;
    if (collision.gameObject->layer == engine::Layers::NameToLayer("Floor"))
        machine.SetState(machine.fallState);
    else if (collision.gameObject->layer == engine::Layers::NameToLayer("Water"))
        machine.SetState(machine.drowningState);
}

} // namespace Gameplay
