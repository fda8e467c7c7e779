// The user's rider flies after leaving a carrier: time slows, the ring marks the free carrier nearest its
// centre, and a touch grabs it. Floor and water end the flight.
#pragma once

#include "gameplay/player_state_base.h"

#include <vector>

namespace Controllers {
class GameController;
}

namespace engine {
class Collider;
}

namespace Gameplay {

class AimTarget;
class Rideable;

class SeekingState : public PlayerStateBase {
public:
    AimTarget* aimTarget = nullptr;
    float aimOffset = 3;                // distance ahead of the rider at which the ring is centred
    float jumpForwardPower = 10;        // launch impulse strength
    float jumpUpPowerMultiplier = 0.5f; // extra factor on the vertical part of the impulse
    float jumpVerticalAngle = -45;      // degrees about the world X axis; negative tilts upward
    float slowMoValue = 0.2f;           // time scale the flight slows down to
    float slowMoEnterDuration = 0.3f;   // seconds the slow-down takes

    // The impulse the rider leaves a carrier with.
    glm::vec3 LaunchImpulse(const Gameplay::Rideable& carrier) const;
    // The same for a carrier facing `forward` with the given launch power multiplier.
    glm::vec3 LaunchImpulse(const glm::vec3& forward, float powerMultiplier) const;
    // The free carrier the ring centred at `aimPoint` lights: the nearest one the rider may take.
    Gameplay::Rideable* FindTarget(const glm::vec3& aimPoint) const;

    void Awake() override;
    void Enter() override;
    void Update() override;
    void Exit() override;
    // A flight torn down with its level, without Exit, still gives back the time scale.
    void OnDestroy() override;
    void OnCollision(const engine::Collision& collision) override;

private:
    float defaultTimeScale_ = 1;
    Controllers::GameController* gameController_ = nullptr;
    float slowMoT_ = 0;
    bool slowingTime_ = false;                      // from Enter to Exit
    mutable std::vector<engine::Collider*> inRing_; // reused by every FindTarget
};

} // namespace Gameplay
