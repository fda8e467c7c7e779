/*
 * Passes the game's video requests to the back-end chosen in Awake and turns the back-end's shown
 * events into this object's own. Interstitials also have to get past a timer, nextInterstitialIn,
 * a moment in real seconds that moves forward with each accepted request. The subscriptions are
 * made with this object as their owner, which is how OnDestroy can remove them all.
 */
#include "kernel/advertising/rewarded.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Kernel::Advertising {

double Rewarded::Now() {
    return engine::Engine::Current().Time().realtimeSinceStartup;
}

void Rewarded::Awake() {
    if (Debug) Provider = DebugProvider;
    if (!Provider) {
        engine::Log::Error("The advertising facade has no back-end; no video can be shown");
        return;
    }
    Provider->Init();
    Provider->RewardedVideoAdShownEvent.Subscribe([this](bool shown) { RewardedShownEvent.Raise(shown); },
                                                  this);
    Provider->InterstitialAdShownEvent.Subscribe([this] { OnProviderInterstitialShown(); }, this);
    nextInterstitialIn = Now() + InterstitialPeriodSec;
}

void Rewarded::OnDestroy() {
    if (!Provider) return;
    Provider->RewardedVideoAdShownEvent.UnsubscribeAll(this);
    Provider->InterstitialAdShownEvent.UnsubscribeAll(this);
}

void Rewarded::OnProviderInterstitialShown() {
    InterstitialOutcomeEvent.Raise(true);
    InterstitialShownEvent.Raise();
}

void Rewarded::ShowRewarded() {
    if (Provider) Provider->ShowRewarded();
}

void Rewarded::ShowInterstitial() {
    if (IsInterstitialAvailable()) {
        nextInterstitialIn = Now() + InterstitialPeriodSec; // counted from the request
        Provider->ShowInterstitial();
        return;
    }
    // A refused request raises both events at once, so a listener that waits for the interstitial
    // to finish still gets its answer.
    InterstitialOutcomeEvent.Raise(false);
    InterstitialShownEvent.Raise();
}

void Rewarded::ShowBanner() {
    if (Provider) Provider->ShowBanner();
}

bool Rewarded::IsRewardedAvailable() {
    return Provider && Provider->IsRewardedAvailable();
}

bool Rewarded::IsInterstitialAvailable() {
    // With a period of 45, a request accepted at 100 s holds back the next one until 145 s.
    if (!Provider || Now() < nextInterstitialIn) return false;
    return Provider->IsInterstitialAvailable();
}

} // namespace Kernel::Advertising
