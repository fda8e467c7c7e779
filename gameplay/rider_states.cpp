/*
 * Builds a rider's state machine: each state is added under a common holder and stored in the
 * machine's field for its role. Both public functions first wire the common states, which also
 * sets the rider's stateMachine, and then add the states for their kind of rider. They return
 * concrete state types, so that the caller can tune fields which the machine's base pointers do
 * not show.
 */
#include "gameplay/rider_states.h"

#include "gameplay/drowning_state.h"
#include "gameplay/fall_off_state.h"
#include "gameplay/fall_state.h"
#include "gameplay/kiss_state.h"
#include "gameplay/player.h"
#include "gameplay/player_empty_state.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/pre_finish_state.h"
#include "gameplay/riding_state.h"
#include "gameplay/scene_start_state.h"
#include "gameplay/seeking_state.h"
#include "gameplay/state_holder.h"
#include "gameplay/user_riding_idle_state.h"
#include "gameplay/user_riding_state.h"
#include "gameplay/weak_rider_state.h"

namespace Gameplay {

namespace {

// The machine with the states every rider has; returns the holder the others go under.
engine::GameObject& WireCommonStates(Player& rider, const engine::Template& splashFx) {
    engine::GameObject& root = rider.gameObject();
    engine::GameObject& states = StatesHolder(root);
    auto* machine = root.AddComponent<PlayerStateMachine>();
    // States reach their rider through the context, so it has to be set before the first one is
    // entered.
    machine->context = &rider;
    rider.stateMachine = machine;
    machine->emptyState = AddState<PlayerEmptyState>(states, "Empty");
    machine->fallState = AddState<FallState>(states, "Fall");
    machine->fallOffState = AddState<FallOffState>(states, "FallOff");
    machine->weakRiderState = AddState<WeakRiderState>(states, "WeakRider");
    machine->preFinishState = AddState<PreFinishState>(states, "PreFinish");
    // Kept under its own type first, because splashFxPrefab cannot be reached through the
    // machine's PlayerStateBase pointer.
    auto* drowning = AddState<DrowningState>(states, "Drowning");
    drowning->splashFxPrefab = splashFx;
    machine->drowningState = drowning;
    // The machine enters this state in its Awake, so it must be set by then.
    machine->startingState = machine->emptyState;
    return states;
}

} // namespace

ComputerRiderStates WireComputerRiderStates(Player& rider, const engine::Template& splashFx) {
    engine::GameObject& states = WireCommonStates(rider, splashFx);
    // rider.stateMachine is valid here only because WireCommonStates has just set it. The idle,
    // seeking, kiss and scene-start roles stay null for a computer rider.
    ComputerRiderStates wired{rider.stateMachine, AddState<RidingState>(states, "Riding")};
    wired.machine->ridingState = wired.riding;
    return wired;
}

UserRiderStates WireUserRiderStates(Player& rider, const UserRiderScene& scene) {
    engine::GameObject& states = WireCommonStates(rider, scene.splashFx);
    PlayerStateMachine& machine = *rider.stateMachine;
    UserRiderStates wired;
    wired.machine = &machine;
    machine.log = true;
    // Takes the same role as RidingState does for a computer rider, so a switch to ridingState
    // works for both kinds.
    machine.ridingState = wired.riding = AddState<UserRidingState>(states, "Riding");
    machine.ridingIdleState = AddState<UserRidingIdleState>(states, "RidingIdle");
    wired.seeking = AddState<SeekingState>(states, "Seeking");
    wired.seeking->aimTarget = scene.aimTarget;
    machine.seekingState = wired.seeking;
    auto* kiss = AddState<KissState>(states, "Kiss");
    kiss->camKiss = scene.kissCam;
    machine.kissState = kiss;
    auto* opening = AddState<SceneStartState>(states, "SceneStart");
    opening->camWalk = scene.walkCam;
    opening->camHeel = scene.heelCam;
    opening->camRide = scene.rideCam;
    // May be null, as may rideCam: the opening tests both before using them.
    opening->snapFx = scene.snapFx;
    opening->ridePrefab = scene.videoModeCarrier;
    machine.sceneStartState = opening;
    return wired;
}

} // namespace Gameplay
