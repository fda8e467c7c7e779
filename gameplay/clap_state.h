// The carrier stands past the finish line, turns to the finish and claps.
#pragma once

#include "engine/core/object.h"
#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class ClapState : public RideableStateBase {
public:
    static constexpr float kTurnRate = 3.f; // 1/s: share of the turn toward the finish made per second

    void Enter() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> lookTarget_;
};

} // namespace Gameplay
