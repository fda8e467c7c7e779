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
    float collisionImmunityTime = 0.5f; // seconds after mounting during which collisions are ignored

    // The ride speed mapped from 0..8 to the animation speed 0.3..2.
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
