// The carrier carries a computer-controlled rider: it walks on along the world forward axis.
#pragma once

#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class DummyRiderState : public RideableStateBase {
public:
    void Enter() override;
    void Update() override;
    void OnTrigger(engine::Collider& collider) override;

private:
    float speed_ = 0;
};

} // namespace Gameplay
