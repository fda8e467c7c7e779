// Procedural clips for the humanoid rig: a carrier's and a rider's moves, made for given proportions
// (the clips that drop the body to the ground need the hip height).
//
// Carrier: Idle, Run, Carry (running with a rider on the back, arms up and back holding it), Throw
// (two-hand throw forward over the head), Tired (slumped slow walk), Fall (falls on its back and
// lies, with root motion backward), Clap, Kiss.
// Rider: Idle, Carry (seated still), Ride (astride, legs around, hands forward), JumpOff and FallOff
// (flailing in the air, looping), FallImpact (lands face down, root motion forward), Finish, Kiss,
// Catwalk, FallHeels. The seated clips put the pelvis at the rider's own origin: the seat.
#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/humanoid_rig.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class HumanoidClips {
public:
    using ClipSet = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

    static ClipSet Carrier(const HumanoidProportions& proportions);
    static ClipSet Rider(const HumanoidProportions& proportions);
};

} // namespace engine
