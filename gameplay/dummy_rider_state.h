// The carrier carries a computer-controlled rider: it walks on along the world forward axis.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Controllers {
class GameController;
}

namespace Gameplay {

class DummyRiderState : public RideableStateBase {
public:
    void Awake() override;
    void Enter() override;
    void Update() override;
    void OnTrigger(engine::Collider& collider) override;

private:
    float speed_ = 0;
    Controllers::GameController* gameController_ = nullptr;
};

} // namespace Gameplay
