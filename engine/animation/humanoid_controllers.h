// Ready-made animator controllers for the humanoid rig.
//
// Carrier: triggers Run, Carry, Throw, Tired, Fall, Clap, Kiss and the float Speed (1), which scales
// the Run and Carry states. Each trigger crossfades from any state to the state of its name; Throw
// returns to Idle when it has played. Default state: Idle.
// Rider: triggers Ride, JumpOff, FallOff, FallImpact, Finish, Kiss, Catwalk, FallHeels, each leading
// from any state to the state of its name; the state Carry (seated still) is reached by Play.
// Default state: Idle.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/humanoid_rig.h"

#include <memory>

namespace engine {

class HumanoidControllers {
public:
    static std::shared_ptr<const AnimatorController> Carrier(const HumanoidProportions& proportions = {});
    static std::shared_ptr<const AnimatorController> Rider(const HumanoidProportions& proportions = {});
};

} // namespace engine
