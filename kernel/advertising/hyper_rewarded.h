// The rewarded-video component the screens call: remembers why and at which level a video was asked
// for, and reports rewarded videos and interstitials to analytics.
#pragma once

#include "core/hyper_rewarded_base.h"

#include <string>

namespace Models {
class GameModel;
}
namespace Kernel::Analysis {
class Analytics;
}

namespace Kernel::Advertising {

class Rewarded;

class HyperRewarded : public HyperRewardedBase {
public:
    void Awake() override;
    void OnDestroy() override;

    void ShowRewarded(const std::string& reason) override;
    void ShowInterstitial() override;

    const std::string& LastReason() const { return lastReason; }

private:
    void OnRewardedShown(bool shown);

    Models::GameModel* gameModel = nullptr;
    Rewarded* rewarded = nullptr;
    Analysis::Analytics* analytics = nullptr;
    std::string lastReason;
    int lastLevel = 0;
};

} // namespace Kernel::Advertising
