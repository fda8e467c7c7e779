// Tuning values shared by the game's systems.
#pragma once

namespace Models {

struct GlobalsModel {
    int RopeUnlockPrice = 500;
    int RopeUnlockRewardedDiscount = 50; // percent of the price charged after a rewarded video
    int WinMul = 3;
    bool steerBack = true; // steering drifts back to straight when the finger stops moving

    // Live tuning factors (1 leaves the game as built), reached from the tuning console's sliders.
    float carrierSpeed = 1;  // on every carrier's walking and carrying speed
    float slowMotion = 1;    // on the time scale the flight slows down to
    float aimRingRadius = 1; // on the aiming ring's radius, which is also the grab radius
    float enduranceTime = 1; // on every carrier's endurance
    float spawnRate = 1;     // on the carriers added per second during play
};

} // namespace Models
