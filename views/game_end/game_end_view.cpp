#include "views/game_end/game_end_view.h"

#include "core/game_model.h"
#include "core/hyper_core.h"
#include "engine/core/engine.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "kernel/advertising/rewarded.h"

namespace Views {

void GameEndView::Start() {
    rewarded = engine::FindObjectOfType<Kernel::Advertising::Rewarded>();
    hyperRewarded = engine::FindObjectOfType<Kernel::Advertising::HyperRewarded>();
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &GameEndView::OnStateChanged);
}

void GameEndView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &GameEndView::OnStateChanged);
    if (rewarded) rewarded->RewardedShownEvent.Unsubscribe(this, &GameEndView::InstanceOnRewardedShownEvent);
}

void GameEndView::OnStateChanged() {
    if (GameModel->State == ShownIn())
        Show();
    else
        Hide();
}

void GameEndView::Feedback(bool click) {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Success);
    if (click) Kernel::HyperCore::Click();
}

void GameEndView::ShowRewardedVideo(const std::string& reason, bool click) {
    if (waiting_) return;
    Feedback(click);
    if (!rewarded || !hyperRewarded || !rewarded->IsRewardedAvailable()) return;
    waiting_ = true;
    rewarded->RewardedShownEvent.Subscribe(this, &GameEndView::InstanceOnRewardedShownEvent);
    hyperRewarded->ShowRewarded(reason);
}

void GameEndView::InstanceOnRewardedShownEvent(bool shown) {
    rewarded->RewardedShownEvent.Unsubscribe(this, &GameEndView::InstanceOnRewardedShownEvent);
    waiting_ = false;
    OnRewardedResult(shown);
}

} // namespace Views
