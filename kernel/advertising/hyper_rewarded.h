// The rewarded-video component the screens call: remembers why and at which level a video was asked
// for, and reports rewarded videos and interstitials to analytics.
#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace Models {
class GameModel;
}
namespace Kernel::Analysis {
class Analytics;
}

namespace Kernel::Advertising {

class Rewarded;

class HyperRewarded : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // Shows a rewarded video when one is available; otherwise nothing at all happens.
    void ShowRewarded(const std::string& reason);
    // Reports the request to analytics, then lets the facade show or skip an interstitial.
    void ShowInterstitial();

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
