#include "kernel/advertising/hyper_rewarded.h"

#include "console/command_registry.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "kernel/advertising/rewarded.h"
#include "kernel/analysis/analytics.h"

namespace Kernel::Advertising {

void HyperRewarded::Awake() {
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        gameModel = controller->gameModel;
    rewarded = engine::FindObjectOfType<Rewarded>();
    analytics = engine::FindObjectOfType<Analysis::Analytics>();
    // For its whole life, and so before the screens, which subscribe when a button is pressed.
    if (rewarded) rewarded->RewardedShownEvent.Subscribe(this, &HyperRewarded::OnRewardedShown);
    // The game shows no interstitial between levels; the console can ask for one at any time.
    Console::CommandRegistry::Current().AddMethod(*this, Console::ConsoleCommand("Show Interstitial"),
                                                  &HyperRewarded::ShowInterstitial);
}

void HyperRewarded::OnDestroy() {
    if (rewarded) rewarded->RewardedShownEvent.UnsubscribeAll(this);
}

void HyperRewarded::ShowRewarded(const std::string& reason) {
    if (!rewarded || !gameModel || !rewarded->IsRewardedAvailable()) return;
    lastReason = reason;
    lastLevel = gameModel->Level;
    rewarded->ShowRewarded();
}

void HyperRewarded::ShowInterstitial() {
    if (analytics && gameModel) analytics->InterstitialShowSucceeded(gameModel->Level);
    if (rewarded) rewarded->ShowInterstitial();
}

void HyperRewarded::OnRewardedShown(bool shown) {
    if (shown && analytics) analytics->RewardedTriggered(lastReason, lastLevel);
}

} // namespace Kernel::Advertising
