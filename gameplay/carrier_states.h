// The carrier's states, wired once for the game's carriers and the tests' alike.
#pragma once

namespace engine {
class Transform;
}

namespace Gameplay {

class Rideable;
class RideableStateMachine;

// Adds every carrier state, one child object each under a "States" child of the carrier, and a
// machine beside `carrier` that holds them by role and starts riderless. `handAnchor` is the hand
// that holds the user's rider while the carrier throws it at the finish.
RideableStateMachine* WireCarrierStates(Rideable& carrier, engine::Transform* handAnchor);

} // namespace Gameplay
