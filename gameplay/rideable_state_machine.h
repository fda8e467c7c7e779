// The carrier's state machine with one field per role.
#pragma once

#include "gameplay/fsm.h"
#include "gameplay/rideable_state_base.h"

namespace Gameplay {

class RideableStateMachine : public Fsm<RideableStateBase, Rideable> {
public:
    // The machine enters its starting state in Awake; running after the carrier and its states have
    // awoken lets that state find everything in place.
    static constexpr int ExecutionOrder = 10;

    RideableStateBase* hasRiderState = nullptr;   // carrying the user's rider
    RideableStateBase* dummyRiderState = nullptr; // carrying a computer-controlled rider
    RideableStateBase* noRiderState = nullptr;    // walking riderless
    RideableStateBase* collisionState = nullptr;  // hit an obstacle while carrying
    RideableStateBase* tiredState = nullptr;      // endurance ran out
    RideableStateBase* throwState = nullptr;      // throws the user's rider at the finish
    RideableStateBase* spotSearchState = nullptr; // riderless at the finish: walks to a stop spot
    RideableStateBase* clapState = nullptr;       // stands at the finish and claps
    RideableStateBase* kissState = nullptr;       // the kiss ending of the video mode
    RideableStateBase* idleState = nullptr;       // holds the user's rider before the run

    void Update() override { HandleInput(); }
};

} // namespace Gameplay
