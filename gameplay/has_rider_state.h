// The carrier carries the user's rider: it moves along its heading at its riding speed, counts the
// endurance down, drops coins, and reacts to bumps, obstacles and the finish line.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Controllers {
class GameController;
}

namespace Gameplay {

class EnduranceGlobalObject;

class HasRiderState : public RideableStateBase {
public:
    // The carrying clip's playback speed (times the clip's own) follows the ride speed: the slowest at
    // a standstill, kAnimationSpeedGain more at kFullAnimationRideSpeed, never past the fastest.
    static constexpr float kSlowestAnimationSpeed = 0.3f;
    static constexpr float kFastestAnimationSpeed = 2.f;
    static constexpr float kAnimationSpeedGain = 1.7f;
    static constexpr float kFullAnimationRideSpeed = 8.f; // m/s
    // Over the endurance warning window the carrier slows from its ride speed down to
    // kSpentSpeedShare of it: the ride speed times (kSpentSpeedShare + kWarningSlowdown x warning left).
    static constexpr float kSpentSpeedShare = 0.4f;
    static constexpr float kWarningSlowdown = 0.6f;
    static constexpr double kKissDelay =
        0.3; // s of real time the carrier walks on past the finish in video mode

    float collisionImmunityTime = 0.5f; // seconds after mounting during which collisions are ignored

    // The carrying clip's playback speed for a ride speed in m/s.
    static float AnimationSpeed(float speed);

    void Awake() override;
    void Enter() override;
    void Update() override;
    void Exit() override;
    void OnCollision(const engine::Collision& collision) override;
    void OnTrigger(engine::Collider& collider) override;

private:
    float enduranceTimeLeft_ = 0;
    float timeElapsed_ = 0;
    float nextCoinIn_ = 0;
    EnduranceGlobalObject* endurance_ = nullptr;
    Controllers::GameController* gameController_ = nullptr;
};

} // namespace Gameplay
