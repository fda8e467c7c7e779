// Prints one line per flow event on standard output, for scripts and tests.
#pragma once

#include "engine/core/behaviour.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Models {
class GameModel;
}
namespace Kernel {
class HyperLoader;
}
namespace Controllers {
class ShopController;
}
namespace Kernel::Analysis {
class Analytics;
}
namespace Kernel::Advertising {
class HyperRewarded;
class Rewarded;
} // namespace Kernel::Advertising

namespace App {

class FlowEventPrinter : public engine::Behaviour {
public:
    // After the game controller has loaded its model, before its first frame.
    static constexpr int ExecutionOrder = -900;

    FILE* out = stdout;

    void Awake() override;
    void OnDestroy() override;

private:
    void Print(const std::string& line);
    void PrintMoney();
    void WatchGenerator();
    void WatchAnalyticsAndAds();
    void WatchScreensAndItems();
    Models::GameModel* model_ = nullptr;
    Kernel::HyperLoader* loader_ = nullptr;
    Kernel::Analysis::Analytics* analytics_ = nullptr;
    Kernel::Advertising::Rewarded* rewarded_ = nullptr;
    Kernel::Advertising::HyperRewarded* hyperRewarded_ = nullptr;
    Controllers::ShopController* shop_ = nullptr;
    std::pair<int, int> printedMoney_{0, 0};
};

} // namespace App
