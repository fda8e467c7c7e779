/*
 * Builds a carrier's state machine: the states go under one holder object, the machine onto the
 * carrier's own object. Machine and carrier then point at each other through context and
 * stateMachine.
 */
#include "gameplay/carrier_states.h"

#include "engine/core/game_object.h"
#include "gameplay/clap_state.h"
#include "gameplay/dummy_rider_state.h"
#include "gameplay/has_rider_state.h"
#include "gameplay/idle_state.h"
#include "gameplay/no_rider_state.h"
#include "gameplay/ride_kiss_state.h"
#include "gameplay/rideable.h"
#include "gameplay/rideable_collision_state.h"
#include "gameplay/rideable_state_machine.h"
#include "gameplay/spot_search_state.h"
#include "gameplay/state_holder.h"
#include "gameplay/throw_state.h"
#include "gameplay/tired_state.h"

namespace Gameplay {

// Meant to run once per carrier, as each call adds another machine and points the carrier at the
// newest.
RideableStateMachine* WireCarrierStates(Rideable& carrier, engine::Transform* handAnchor) {
    engine::GameObject& root = carrier.gameObject();
    engine::GameObject& states = StatesHolder(root);
    auto* machine = root.AddComponent<RideableStateMachine>();
    machine->context = &carrier;
    machine->hasRiderState = AddState<HasRiderState>(states, "HasRider");
    machine->dummyRiderState = AddState<DummyRiderState>(states, "DummyRider");
    machine->noRiderState = AddState<NoRiderState>(states, "NoRider");
    machine->collisionState = AddState<RideableCollisionState>(states, "Collision");
    machine->tiredState = AddState<TiredState>(states, "Tired");
    // Held in a local so that its hand anchor can be set before the machine gets it.
    auto* throwState = AddState<ThrowState>(states, "Throw");
    throwState->handAnchor = handAnchor;
    machine->throwState = throwState;
    machine->spotSearchState = AddState<SpotSearchState>(states, "SpotSearch");
    machine->clapState = AddState<ClapState>(states, "Clap");
    machine->kissState = AddState<RideKissState>(states, "Kiss");
    machine->idleState = AddState<IdleState>(states, "Idle");
    // Copies the pointer, so it has to follow the line that fills noRiderState.
    machine->startingState = machine->noRiderState;
    carrier.stateMachine = machine;
    return machine;
}

} // namespace Gameplay
