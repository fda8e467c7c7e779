// A back-end with nothing to show: no rewarded video and no interstitial is ever available, so the
// game's "no video" paths can be played.
#pragma once

#include "kernel/advertising/ad_provider_base.h"

namespace Kernel::Advertising {

class NoAdsProvider : public AdProviderBase {
public:
    bool IsRewardedAvailable() override { return false; }
    bool IsInterstitialAvailable() override { return false; }
};

} // namespace Kernel::Advertising
