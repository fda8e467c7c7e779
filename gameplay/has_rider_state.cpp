/*
 * Moves a mounted carrier directly while its navigation agent is off: entering sets up the
 * endurance and the coin timer, each frame runs both down and advances the carrier, and leaving
 * gives the agent back. The time left goes to the shared endurance object, whose warning fraction
 * in turn slows the carrier. Awake looks up the shared objects and has to run before Enter uses
 * them.
 */
#include "gameplay/has_rider_state.h"

#include "core/game_controller.h"
#include "core/scene_lookup.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"

#include <algorithm>

namespace Gameplay {

namespace {
const int kSpeed = engine::Animator::StringToHash("Speed");
} // namespace

float HasRiderState::AnimationSpeed(float speed) {
    // A speed of 4 gives 0.3 + 0.5 x 1.7 = 1.15, a speed of 8 gives 2, and anything faster stays
    // at 2.
    return std::clamp(kSlowestAnimationSpeed + speed / kFullAnimationRideSpeed * kAnimationSpeedGain,
                      kSlowestAnimationSpeed, kFastestAnimationSpeed);
}

void HasRiderState::Awake() {
    endurance_ = Kernel::SceneLookup<EnduranceGlobalObject>::Find();
    gameController_ = Kernel::SceneLookup<Controllers::GameController>::Find();
}

void HasRiderState::Enter() {
    Gameplay::Rideable& carrier = *Rideable();
    CarryAnimation();
    carrier.agent->SetEnabled(false);
    carrier.SetCanRide(false);
    carrier.EnableRideFx();
    timeElapsed_ = 0;
    const float endurance =
        carrier.endurance * Controllers::GameController::GlobalsOf(gameController_).enduranceTime;
    endurance_->SetActive(true);
    // The time left is first published in Update, so listeners that divide by the total already
    // find this ride's value.
    endurance_->SetTotalTime(endurance);
    enduranceTimeLeft_ = endurance;
    // The rate is in coins per second: 2 puts the first coin half a second after mounting.
    nextCoinIn_ = 1 / carrier.incomeRate;
}

void HasRiderState::Update() {
    Gameplay::Rideable& carrier = *Rideable();
    const float dt = engine::Time::DeltaTime();
    timeElapsed_ += dt;
    enduranceTimeLeft_ -= dt;
    endurance_->SetTimeLeft(enduranceTimeLeft_);
    // The local counter may fall below 0, while the shared one is held at 0. The rest of this
    // frame's work still runs after Tired.
    if (enduranceTimeLeft_ <= 0) carrier.Tired();

    nextCoinIn_ -= dt;
    if (nextCoinIn_ < 0) {
        carrier.GenerateCollectible();
        // The timer restarts in full instead of carrying over the overshoot, so at most one coin
        // drops per frame.
        nextCoinIn_ = 1 / carrier.incomeRate;
    }

    // Outside the warning window the factor is 0.4 + 0.6 = 1. With half the window left it is 0.4
    // + 0.3 = 0.7, and at the end 0.4.
    const float speed = carrier.rideSpeed * Controllers::GameController::GlobalsOf(gameController_).carrierSpeed *
                        (kSpentSpeedShare + kWarningSlowdown * endurance_->Warning10());
    engine::Transform& t = carrier.transform();
    t.SetPosition(t.Position() + t.Forward() * speed * dt);
    carrier.animator->SetFloat(kSpeed, AnimationSpeed(speed));
}

void HasRiderState::Exit() {
    Rideable()->DisableRideFx();
    endurance_->SetActive(false);
    Rideable()->agent->SetEnabled(true);
}

void HasRiderState::OnCollision(const engine::Collision& collision) {
    if (timeElapsed_ < collisionImmunityTime) return;
    // Bumping another carrier makes the rider jump off. An obstacle counts only if the first
    // contact's normal points toward negative world z, so a graze along its side with normal (1,
    // 0, 0) does nothing.
    if (collision.rigidbody && collision.rigidbody->gameObject().CompareTag("Rideable")) {
        if (Player* rider = Rideable()->Rider()) rider->JumpOff();
    } else if (collision.gameObject->CompareTag("Obstacle") && !collision.contacts.empty() &&
               collision.contacts.front().normal.z < 0) {
        Rideable()->RideableCollided();
    }
}

void HasRiderState::OnTrigger(engine::Collider& collider) {
    if (!collider.gameObject().CompareTag("Finish")) return;
    if (!gameController_->CPI_VIDEO) {
        Rideable()->FinishReachedWithRider();
        return;
    }
    // The carrier walks on in this state until the kiss begins.
    engine::Timers::After(kKissDelay, [carrier = engine::Ref<Gameplay::Rideable>(Rideable())] {
        if (!carrier) return;
        // The rider is looked up only when the timer fires, as it may have left the seat during
        // the delay.
        if (Player* rider = carrier->Rider()) rider->Kiss();
        carrier->FinishReachedWithRider();
    });
}

} // namespace Gameplay
