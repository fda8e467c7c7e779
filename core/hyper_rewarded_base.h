// What the game flow and the screens ask of the rewarded-video component
// (Kernel::Advertising::HyperRewarded): a rewarded video for a reason, or an interstitial.
#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace Kernel::Advertising {

class HyperRewardedBase : public engine::Behaviour {
public:
    // Shows a rewarded video when one is available; otherwise nothing at all happens.
    virtual void ShowRewarded(const std::string& reason) = 0;
    // Reports the request to analytics, then lets the facade show or skip an interstitial.
    virtual void ShowInterstitial() = 0;
};

} // namespace Kernel::Advertising
