// Base of the rider's states: reaches the rider through Player() and ends the level.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "gameplay/fsm_state.h"

namespace Gameplay {

class Player;

class PlayerStateBase : public FsmState<Gameplay::Player> {
public:
    static inline const int RideTrigger = engine::Animator::StringToHash("Ride");
    static inline const int JumpOffTrigger = engine::Animator::StringToHash("JumpOff");

    Gameplay::Player* Player() const { return Context(); }

    // Fails the level after `delay` seconds of real time, whatever the time scale.
    static void CallLevelFailed(float delay);
    // Both end the level through the game controller found now; the model takes only the first ending.
    static void CallLevelFailed();
    static void CallLevelCompleted();

protected:
    // The rider's navigation obstacle, if it has one, is off while it sits on a carrier.
    void SetObstacleEnabled(bool enabled) const;
};

} // namespace Gameplay
