// The riders' states, wired once for the game's riders and the tests' alike. Every rider has the
// empty (starting), fall, fall-off, weak, pre-finish and drowning states; a computer rider rides
// with RidingState; the user's rider has the states that read the finger and the video mode's.
#pragma once

#include "engine/core/template.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
} // namespace engine

namespace Gameplay {

class AimTarget;
class Player;
class PlayerStateMachine;
class RidingState;
class SeekingState;
class UserRidingState;

// The machine and the states a template tunes further.
struct ComputerRiderStates {
    PlayerStateMachine* machine = nullptr;
    RidingState* riding = nullptr;
};
struct UserRiderStates {
    PlayerStateMachine* machine = nullptr;
    UserRidingState* riding = nullptr;
    SeekingState* seeking = nullptr;
};

// A computer rider's states and a machine beside `rider` that holds them by role. `splashFx` is made
// where the rider drowns.
ComputerRiderStates WireComputerRiderStates(Player& rider, const engine::Template& splashFx);

// What the user's rider's states are given from its scene.
struct UserRiderScene {
    engine::Template splashFx;                // made where the rider drowns
    AimTarget* aimTarget = nullptr;           // the ring of the flight
    engine::VirtualCamera* kissCam = nullptr; // the video mode's kiss ending
    // The video mode's opening: its cameras, the snap of the heels and the carrier that comes.
    engine::VirtualCamera *walkCam = nullptr, *heelCam = nullptr, *rideCam = nullptr;
    engine::ParticleSystem* snapFx = nullptr;
    engine::Template videoModeCarrier;
};

// The user's rider's states and a machine beside `rider` that holds them by role and logs its
// changes (--verbose shows them).
UserRiderStates WireUserRiderStates(Player& rider, const UserRiderScene& scene);

} // namespace Gameplay
