// What the game flow and the screens see of the advertising facade (Kernel::Advertising::Rewarded):
// its results as events, and whether a rewarded video is ready.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Kernel::Advertising {

class RewardedBase : public engine::Behaviour {
public:
    engine::Event<bool> RewardedShownEvent;
    // An interstitial ended, or was skipped (then at once).
    engine::Event<> InterstitialShownEvent;

    virtual bool IsRewardedAvailable() = 0;
};

} // namespace Kernel::Advertising
