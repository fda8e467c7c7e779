/*
 * OnShow picks the item and keeps it in current, and the buttons and the video's result act on
 * that same item. The screen is left through NextLevel, which gets true only when the offer is
 * declined.
 */
#include "views/game_end/unlock_view.h"

#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Views {

void UnlockView::OnShow() {
    // Set anew on each show, so an item from an earlier offer cannot be claimed.
    current = ShopController ? ShopController->GetUnlockToOffer() : nullptr;
    if (!current) return;
    ShopController->SuggestUnlock(*current);
    if (UnlockImage) UnlockImage->sprite = current->UnlockFull ? current->UnlockFull : FallbackFull;
    if (TitleText) TitleText->text = current->Type == Models::ItemType::Rope ? "New rope!" : "New skin!";
}

// With nothing on offer (the screen reached some other way) the claim only goes on.
void UnlockView::onClaim_Clicked() {
    if (!current) {
        Feedback(true);
        GameController->NextLevel(false);
        return;
    }
    ShowRewardedVideo(kReason, true);
}

void UnlockView::OnRewardedResult(bool shown) {
    // A video closed early only skips the purchase; the next level follows either way.
    if (shown && current) ShopController->PurchaseItem(*current);
    GameController->NextLevel(false);
}

void UnlockView::onBtnNo_Clicked() {
    Feedback(true);
    GameController->NextLevel(true);
}

} // namespace Views
