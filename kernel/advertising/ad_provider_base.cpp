/*
 * Raises the outcome event within the show call itself; when nothing is available, no event comes.
 */
#include "kernel/advertising/ad_provider_base.h"

namespace Kernel::Advertising {

void AdProviderBase::ShowRewarded() {
    if (IsRewardedAvailable()) RewardedVideoAdShownEvent.Raise(true);
}

void AdProviderBase::ShowInterstitial() {
    if (IsInterstitialAvailable()) OnInterstitialShown();
}

} // namespace Kernel::Advertising
