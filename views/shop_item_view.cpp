/*
 * Draws a shop tile from its item's purchased and unlocked states and moves the highlight between
 * tiles of one item type. Refresh sets the covers and the tint but also switches the highlight
 * off, so whoever wants a selection to stay visible must set it again afterwards. Select ends by
 * telling the tab above the tile, which acts on the choice.
 */
#include "views/shop_item_view.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "models/item_model.h"
#include "views/shop_tab_view_base.h"

namespace Views {

namespace {

void SetShown(engine::ui::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

} // namespace

void ShopItemView::Start() {
    if (!Model) return;
    const bool selected = Model->ViewSelected;
    Refresh();
    // Refresh has just switched the highlight off; the item's flag brings back one set earlier.
    SetShown(SelectedImage, selected);
}

void ShopItemView::Refresh() {
    if (!Model) return;
    if (Model->IsPurchased) {
        SetShown(HiddenImage, false);
        SetShown(LockedImage, false);
    } else {
        SetShown(LockedImage, Model->IsUnlocked());
        SetShown(HiddenImage, !Model->IsUnlocked());
    }
    SetShown(SelectedImage, false);
    if (ThumbImage) {
        ThumbImage->sprite = Model->Thumb;
        // No picture yet: the card and the name stand alone rather than a blank block.
        ThumbImage->SetEnabled(Model->Thumb != nullptr);
        ThumbImage->color = Model->IsUnlocked() && !Model->IsPurchased ? LockedColor : glm::vec4(1.f);
    }
    if (NameText) NameText->text = Model->ItemName;
}

void ShopItemView::OnPointerDown(const engine::ui::PointerEventData&) {
    Select();
}

void ShopItemView::Select() {
    if (!Model) return;
    // This tile is among those cleared, so its own flag and highlight have to be set after the
    // loop.
    for (ShopItemView* tile : engine::FindObjectsOfType<ShopItemView>())
        if (tile->Model && tile->Model->Type == Model->Type) tile->Deselect();
    Model->ViewSelected = true;
    SetShown(SelectedImage, true);
    if (auto* tab = gameObject().GetComponentInParent<ShopTabViewBase>()) tab->OnItemSelected(*Model);
}

void ShopItemView::Deselect() {
    if (Model) Model->ViewSelected = false;
    SetShown(SelectedImage, false);
}

} // namespace Views
