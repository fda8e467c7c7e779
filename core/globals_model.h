// Tuning values shared by the game's systems.
#pragma once

namespace Models {

struct GlobalsModel {
    int RopeUnlockPrice = 500;
    int RopeUnlockRewardedDiscount = 50; // percent of the price charged after a rewarded video
    int WinMul = 3;
    bool steerBack = true; // steering drifts back to straight when the finger stops moving
};

} // namespace Models
