/*
 * Offers the selected skin for a video when it is unlocked but not owned. A tile's selection
 * arrives in OnItemSelected, which saves it through the base and then sets the sign and the button
 * to suit that skin. RewardedShown purchases the skin that is Selected when the video ends.
 */
#include "views/shop_skin_tab_view.h"

#include "controllers/shop_controller.h"
#include "core/hyper_core.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "views/shop_item_view.h"

namespace Views {

void ShopSkinTabView::Awake() {
    ShopTabViewBase::Awake();
    PopulateItems();
}

void ShopSkinTabView::SetButtons(bool byPlay, bool rewardedTake) {
    if (UnlockByPlayButton) UnlockByPlayButton->SetActive(byPlay);
    if (UnlockRewardedButton) UnlockRewardedButton->SetActive(rewardedTake);
}

void ShopSkinTabView::OnEnable() {
    if (!Controller) return;
    Refresh();
    SetButtons(Controller->CanUnlockRandomRope(0), false);
    // The selection sets the buttons again, for the chosen skin.
    SelectTilesOf(Controller->GetSelectedSkin());
}

void ShopSkinTabView::OnItemSelected(Models::ItemModel& item) {
    ShopTabViewBase::OnItemSelected(item);
    // An owned skin shows neither object, a locked one the sign, an unlocked one the video button.
    if (item.IsPurchased)
        SetButtons(false, false);
    else
        SetButtons(!item.IsUnlocked(), item.IsUnlocked());
}

void ShopSkinTabView::ButtonUnlockRewardedSkin_Clicked() {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Success);
    Kernel::HyperCore::Click();
    ShowRewarded(kReason, [this](bool shown) { RewardedShown(shown); });
}

void ShopSkinTabView::RewardedShown(bool shown) {
    if (!shown || !Selected || !Controller) return;
    Controller->PurchaseItem(*Selected);
    const std::vector<ShopItemView*> tiles = engine::FindObjectsOfType<ShopItemView>();
    // All tiles are refreshed before one is selected, because Refresh switches the highlight off.
    for (ShopItemView* tile : tiles)
        tile->Refresh();
    for (ShopItemView* tile : tiles)
        if (tile->Model == Selected) {
            tile->Select();
            break;
        }
    // Covers the case where no tile holds the skin, so no selection has set the buttons.
    SetButtons(false, false);
}

} // namespace Views
