/*
 * A state change shows the screen when the state equals the derived class's ShownIn and hides it
 * otherwise. A rewarded button goes through ShowRewardedVideo to video_, and the outcome comes
 * back through InstanceOnRewardedShownEvent to the derived OnRewardedResult. Start looks up the
 * advertising objects, so it has to run before a video is asked for.
 */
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
    // The handler given to video_ captures this view, so a pending request must be dropped before
    // the view goes.
    video_.Cancel();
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
    // Checked before the feedback, so an ignored press neither vibrates nor clicks.
    if (video_.Pending()) return;
    Feedback(click);
    video_.Ask(rewarded, hyperRewarded, reason, [this](bool shown) { InstanceOnRewardedShownEvent(shown); });
}

void GameEndView::InstanceOnRewardedShownEvent(bool shown) {
    OnRewardedResult(shown);
}

} // namespace Views
