// The advertising back-end. Its own behaviour is the debug back-end: every video is available and
// watched to the end at once.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Kernel::Advertising {

class AdProviderBase : public engine::Behaviour {
public:
    // A rewarded video ended: true when the reward was earned, false when it was closed without.
    engine::Event<bool> RewardedVideoAdShownEvent;
    engine::Event<> InterstitialAdShownEvent;

    virtual void Init() {}
    virtual void HideBanner() {}
    virtual void ShowBanner() {}
    virtual void ShowRewarded();
    virtual void ShowInterstitial();
    virtual bool IsRewardedAvailable() { return true; }
    virtual bool IsInterstitialAvailable() { return true; }
    virtual void OnRewardedShown(bool shown) { RewardedVideoAdShownEvent.Raise(shown); }
    virtual void OnInterstitialShown() { InterstitialAdShownEvent.Raise(); }
};

} // namespace Kernel::Advertising
