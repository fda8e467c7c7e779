// The rider's state machine with one field per role.
#pragma once

#include "gameplay/fsm.h"
#include "gameplay/player_state_base.h"

namespace Gameplay {

class PlayerStateMachine : public Fsm<PlayerStateBase, Player> {
public:
    // The machine enters its starting state in Awake; running after the rider and its states have
    // awoken lets that state find everything in place.
    static constexpr int ExecutionOrder = 10;

    PlayerStateBase* emptyState = nullptr;
    PlayerStateBase* ridingState = nullptr; // UserRidingState for the user's rider, else RidingState
    PlayerStateBase* ridingIdleState = nullptr;
    PlayerStateBase* seekingState = nullptr;
    PlayerStateBase* fallState = nullptr;
    PlayerStateBase* fallOffState = nullptr;
    PlayerStateBase* weakRiderState = nullptr;
    PlayerStateBase* preFinishState = nullptr;
    PlayerStateBase* drowningState = nullptr;
    PlayerStateBase* sceneStartState = nullptr;
    PlayerStateBase* kissState = nullptr;

    void Update() override { HandleInput(); }
};

} // namespace Gameplay
