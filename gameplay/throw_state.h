// The carrier brings the user's rider to the finish and throws it.
#pragma once

#include "engine/core/object.h"
#include "gameplay/rideable_state_base.h"

namespace engine {
class Transform;
}

namespace Gameplay {

class Player;

class ThrowState : public RideableStateBase {
public:
    static inline const int ThrowTrigger = engine::Animator::StringToHash("Throw");
    static constexpr float kHoldSeconds = 0.5f;          // s of game time the hand holds the rider
    static constexpr float kFollowThroughSeconds = 0.3f; // s of game time the throw lasts after the release
    static constexpr float kSnapRate = 10.f; // 1/s: share of the way to the hand the rider closes per second

    engine::Transform* handAnchor = nullptr; // the hand that holds the rider during the throw

    void Enter() override;
    void LateUpdate() override;

private:
    engine::Routine Throw(engine::Ref<Player> rider);

    bool snapToHand_ = false;
    engine::Ref<Player> rider_;
};

} // namespace Gameplay
