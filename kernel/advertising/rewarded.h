// The advertising facade: forwards requests to its back-end, paces interstitials and re-raises the
// back-end's results as its own events.
#pragma once

#include "core/assert_attribute.h"
#include "core/rewarded_base.h"
#include "engine/core/event.h"
#include "kernel/advertising/ad_provider_base.h"

namespace Kernel::Advertising {

class Rewarded : public RewardedBase {
public:
    bool Debug = false; // use DebugProvider instead of Provider
    static inline const Utils::AssertAttribute DebugAssert{Utils::AssertionConditionType::False};
    // Raised just before InterstitialShownEvent: whether an interstitial was really shown.
    engine::Event<bool> InterstitialOutcomeEvent;
    int InterstitialPeriodSec = 45; // between interstitials, and from start-up to the first
    AdProviderBase* Provider = nullptr;
    AdProviderBase* DebugProvider = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowRewarded();
    void ShowInterstitial();
    void ShowBanner();
    bool IsRewardedAvailable() override;
    virtual bool IsInterstitialAvailable();

private:
    // Real seconds since start-up: the pacing counts on the wall, not in the game's slowed time.
    static double Now();
    void OnProviderInterstitialShown();

    double nextInterstitialIn = 0;
};

} // namespace Kernel::Advertising
