/*
 * Turns the finger's drag into a heading for the carrier and its release into JumpOff. Enter
 * resets the input position and heading and starts the grace time; HandleInput then updates
 * turnAngle_, limits it and writes it as the carrier's whole rotation.
 */
#include "gameplay/user_riding_state.h"

#include "core/game_controller.h"
#include "core/input_ex.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <cmath>

namespace Gameplay {

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
} // namespace

void UserRidingState::Awake() {
    gameController_ = engine::FindObjectOfType<Controllers::GameController>();
    if (gameController_) globals_ = gameController_->globals;
}

void UserRidingState::Enter() {
    RidingState::Enter();
    Utils::InputEx::ResetPos();
    turnAngle_ = 0;
    tapSafeTimeLeft_ = tapSafeTime;
}

void UserRidingState::HandleInput() {
    using Controllers::GameController;
    const float dt = engine::Time::DeltaTime();
    if (GameController::InputDown(true)) {
        const float dx = Utils::InputEx::GetDelta().x;
        if (std::abs(dx) > 0.001f) {
            // A drag of 0.02 aims at 30 degrees; with a frame of 1/60 s the factor is 10/60, so a
            // heading of 0 moves to 5.
            turnAngle_ = Lerp(turnAngle_, dx * sensitivity, dt * steerSpeed);
            steerBackCooldownTime_ = steerBackCooldown;
        } else {
            steerBackCooldownTime_ -= dt;
            if (steerBackCooldownTime_ <= 0 && globals_ && globals_->steerBack)
                turnAngle_ = Lerp(turnAngle_, 0, dt * steerBackSpeed);
        }
    }
    turnAngle_ = std::clamp(turnAngle_, -maxSteerAngle, maxSteerAngle);
    // Comes after the steering, so a lock overrides whatever the finger did this frame.
    if (gameController_ && gameController_->LockSteer()) turnAngle_ = 0;
    Player()->Rideable()->transform().SetRotation(engine::EulerToQuat(glm::vec3(0, turnAngle_, 0)));

    tapSafeTimeLeft_ -= dt;
    if (GameController::InputUp() && tapSafeTimeLeft_ < 0) Player()->JumpOff();
}

} // namespace Gameplay
