/*
 * Sells random ropes, at the full price at once or at the rewarded price after a video. Awake
 * builds the tiles, and OnEnable brings tiles, buttons and selection up to date whenever the tab
 * opens. Both ways of buying ask the shop first whether a rope can be bought, and end in
 * ShowBought when UnlockRandomRope returns one.
 */
#include "views/shop_rope_tab_view.h"

#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "core/game_model.h"
#include "core/hyper_core.h"
#include "core/int_ex.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Views {

namespace {

// Changes only whether the button can be used; showing or hiding the holder is left to the caller.
void SetUsable(engine::GameObject* holder, bool usable) {
    if (!holder) return;
    if (auto* button = holder->GetComponent<engine::ui::Button>()) button->interactable = usable;
}

} // namespace

void ShopRopeTabView::Awake() {
    // The base finds Controller, without which the two calls below do nothing. The game controller
    // must also be there before RefreshButtons, or the money counts as 0.
    ShopTabViewBase::Awake();
    gameController = engine::FindObjectOfType<Controllers::GameController>();
    PopulateItems();
    RefreshButtons();
}

void ShopRopeTabView::OnEnable() {
    if (!Controller) return;
    Refresh();
    RefreshButtons();
    SelectTilesOf(Controller->GetSelectedRope());
}

void ShopRopeTabView::RefreshButtons() {
    if (!Controller) return;
    const bool ropesLeft = Controller->HasUnlockableRopes();
    if (UnlockRandomButton) UnlockRandomButton->SetActive(ropesLeft);
    if (UnlockRewardedButton) UnlockRewardedButton->SetActive(ropesLeft);
    const int fullPrice = Controller->GetRopeUnlockPrice(false);
    const int rewardedPrice = Controller->GetRopeUnlockPrice(true);
    const int money = gameController && gameController->gameModel ? gameController->gameModel->Money : 0;
    // With 500 coins, a full price of 600 and a rewarded price of 400, only the rewarded button is
    // usable.
    SetUsable(UnlockRandomButton, money >= fullPrice);
    SetUsable(UnlockRewardedButton, money >= rewardedPrice);
    if (UnlockRandomText) UnlockRandomText->text = Utils::IntEx::KiloFormat(fullPrice);
    if (UnlockRewardText) UnlockRewardText->text = Utils::IntEx::KiloFormat(rewardedPrice);
}

// Selecting also refreshes the tab's tiles, so the bought rope loses its cover, and saves the rope
// as the chosen one through OnItemSelected.
void ShopRopeTabView::ShowBought(Models::ItemModel* rope) {
    SelectFindViewByModel(rope);
    RefreshButtons();
    ScrollToItem(rope);
}

void ShopRopeTabView::ButtonUnlockRandom_Clicked() {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Success);
    Kernel::HyperCore::Click();
    if (!Controller || !Controller->CanUnlockRandomRope(0)) return;
    if (Models::ItemModel* rope = Controller->UnlockRandomRope(false)) ShowBought(rope);
}

void ShopRopeTabView::ButtonUnlockRewarded_Clicked() {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Success);
    if (!Controller || !gameController) return;
    // Asked before the video, so that nobody watches one for a rope the money cannot cover even
    // with the discount.
    if (!Controller->CanUnlockRandomRope(gameController->Globals().RopeUnlockRewardedDiscount)) return;
    ShowRewarded(kReason, [this](bool shown) { RewardedShown(shown); });
}

void ShopRopeTabView::RewardedShown(bool shown) {
    if (!shown || !Controller) return;
    // The money was enough when the video was asked for; should it no longer be, nothing is bought.
    if (Models::ItemModel* rope = Controller->UnlockRandomRope(true)) ShowBought(rope);
}

} // namespace Views
