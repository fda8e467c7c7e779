// The user's rider rides: a sideways drag of the held finger steers the carrier, lifting the finger
// jumps off.
#pragma once

#include "gameplay/riding_state.h"

namespace Controllers {
class GameController;
}
namespace Models {
struct GlobalsModel;
}

namespace Gameplay {

class UserRidingState : public RidingState {
public:
    float sensitivity = 1500;       // degrees of target heading per normalised unit of drag
    float steerSpeed = 10;          // rate at which the heading follows the drag
    float steerBackSpeed = 3;       // rate at which the heading returns to straight ahead
    float steerBackCooldown = 0.2f; // seconds holding still before the return
    float maxSteerAngle = 50;       // degrees either side of the world forward axis
    float tapSafeTime = 0.1f;       // seconds after mounting during which a release does not jump

    float TurnAngle() const { return turnAngle_; }

    void Awake() override;
    void Enter() override;
    void HandleInput() override;

private:
    float turnAngle_ = 0;
    float tapSafeTimeLeft_ = 0;
    float steerBackCooldownTime_ = 0;
    Models::GlobalsModel* globals_ = nullptr;
    Controllers::GameController* gameController_ = nullptr;
};

} // namespace Gameplay
