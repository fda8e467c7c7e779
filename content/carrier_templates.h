// The carriers of the game: how each kind looks and plays, as templates the levels place.
#pragma once

#include "content/character_look.h"
#include "engine/core/template.h"

#include <vector>

namespace Content {

// How a kind of carrier plays. The numbers trade against each other: a long ride is slow, a quick
// runner tires soon but throws far, a heavy one is slow but carries long and pays best. Riderless
// carriers walk well under any ride speed, so a rider always gains on the ones ahead.
struct CarrierTuning {
    float walkSpeedMin = 2, walkSpeedMax = 3; // riderless walking, m/s
    float rideSpeed = 4;                      // carrying the user's rider, m/s
    float endurance = 3;                      // seconds of carrying before it tires
    float launchPowerMultiplier = 1;          // how far the rider flies off it
    float incomeRate = 1;                     // coins per second of carrying
};

struct CarrierKind {
    CarrierLook look;
    CarrierTuning tuning;

    static CarrierKind SteadyWalker();
    static CarrierKind QuickRunner();
    static CarrierKind Heavy();
    static std::vector<CarrierKind> All();
};

// A carrier: the look, a kinematic body on the "Rideable" layer, a navigation agent, the Rideable with
// its state machine and states, the carrying IK, dust and footstep effects and the coin it drops.
engine::Template CarrierTemplate(const CarrierKind& kind);
// The coin a carrier drops while carrying the user's rider.
engine::Template CoinTemplate();

} // namespace Content
