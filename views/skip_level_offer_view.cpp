/*
 * Offers a skip after a failed level through one video request at a time. Update compares the
 * state and the video's availability with what is on screen, every frame. A click sets waiting_,
 * which hides the offer and blocks further clicks; the report of the video clears it and revives
 * the player if the video was watched.
 */
#include "views/skip_level_offer_view.h"

#include "core/game_controller.h"
#include "engine/ui/button.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "kernel/advertising/rewarded.h"

namespace Views {

void SkipLevelOfferView::Start() {
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &SkipLevelOfferView::OnStateChanged);
    if (SkipButton) SkipButton->onClick.Subscribe(this, &SkipLevelOfferView::SkipButton_Clicked);
}

void SkipLevelOfferView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &SkipLevelOfferView::OnStateChanged);
    // Covers destruction while a video is still pending, with the handler subscribed.
    if (GameController && GameController->Rewarded)
        GameController->Rewarded->RewardedShownEvent.Unsubscribe(this, &SkipLevelOfferView::OnRewardedShown);
}

void SkipLevelOfferView::OnStateChanged() {
    if (GameModel->State != Models::GameState::LevelFailed) Hide();
}

// The offer shows once a video is there, and goes while one plays.
void SkipLevelOfferView::Update() {
    if (!GameModel || !GameController || !GameController->Rewarded) return;
    const bool offer = GameModel->State == Models::GameState::LevelFailed && !waiting_ &&
                       GameController->Rewarded->IsRewardedAvailable();
    // Show and Hide run only when the visibility has to change, not every frame.
    if (offer != IsVisible()) offer ? Show() : Hide();
}

void SkipLevelOfferView::SkipButton_Clicked() {
    if (waiting_ || !GameController || !GameController->Rewarded || !GameController->HyperRewarded) return;
    if (!GameController->Rewarded->IsRewardedAvailable()) return; // nothing would follow
    waiting_ = true;
    // Subscribed before the request, so that a report raised inside ShowRewarded is heard too.
    GameController->Rewarded->RewardedShownEvent.Subscribe(this, &SkipLevelOfferView::OnRewardedShown);
    GameController->HyperRewarded->ShowRewarded(kReason);
}

// The first report after the request is the outcome.
void SkipLevelOfferView::OnRewardedShown(bool shown) {
    GameController->Rewarded->RewardedShownEvent.Unsubscribe(this, &SkipLevelOfferView::OnRewardedShown);
    waiting_ = false;
    if (shown) GameController->Revive();
}

} // namespace Views
