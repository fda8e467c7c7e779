/*
 * Builds a tab's pages of tiles and holds what the tabs share: refreshing, selecting, scrolling
 * and asking for a video. Awake has to run before PopulateItems, which draws its items from the
 * Controller found there. Selecting goes through the tile, whose Select calls back into
 * OnItemSelected, where the item is remembered and saved.
 */
#include "views/shop_tab_view_base.h"

#include "controllers/shop_controller.h"
#include "core/hyper_core.h"
#include "core/hyper_rewarded_base.h"
#include "core/rewarded_base.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/paged_scroll_view.h"
#include "models/item_model.h"
#include "views/shop_item_view.h"

#include <string>

namespace Views {

void ShopTabViewBase::Awake() {
    if (!Controller) Controller = engine::FindObjectOfType<Controllers::ShopController>();
    rewarded = engine::FindObjectOfType<Kernel::Advertising::RewardedBase>();
    hyperRewarded = engine::FindObjectOfType<Kernel::Advertising::HyperRewardedBase>();
}

void ShopTabViewBase::OnDestroy() {
    // The outcomes the tabs pass in capture the tab itself, so none may be called once it is gone.
    video_.Cancel();
}

void ShopTabViewBase::ShowRewarded(const char* reason, std::function<void(bool)> outcome) {
    video_.Ask(rewarded, hyperRewarded, reason, std::move(outcome));
}

void ShopTabViewBase::PopulateItems() {
    // A page size of 0 would keep the page loop below on its first entry forever.
    if (!Controller || !Content || !ItemViewPrefab || !ShopPageViewPrefab || ItemsPerPage <= 0) return;
    std::vector<Models::ItemModel*> entries = Controller->Select(ItemType);
    for (int i = 0; i < NumFakeItems; ++i) {
        // Made at run time and never saved: a skin nobody owns or has unlocked, without a picture.
        fakeItems_.push_back(std::make_unique<Models::ItemModel>("FakeItem" + std::to_string(i)));
        // Entries and tiles hold plain pointers, while fakeItems_ owns the items and must outlive
        // their use. Growing that vector moves the owners, not the items.
        entries.push_back(fakeItems_.back().get());
    }
    const size_t perPage = static_cast<size_t>(ItemsPerPage);
    // With 9 per page, 20 entries start pages at 0, 9 and 18, the last holding 2 tiles. Each page
    // also gets one paginator item when both paginator fields are set.
    for (size_t first = 0; first < entries.size(); first += perPage) {
        engine::GameObject* page = engine::Instantiate(*ShopPageViewPrefab, &Content->transform());
        for (size_t i = first; i < entries.size() && i < first + perPage; ++i) {
            engine::GameObject* tile = engine::Instantiate(*ItemViewPrefab, &page->transform());
            if (auto* view = tile->GetComponent<ShopItemView>()) view->Model = entries[i];
        }
        if (PaginatorContainer && PaginatorItemPrefab)
            engine::Instantiate(*PaginatorItemPrefab, &PaginatorContainer->transform());
    }
}

std::vector<ShopItemView*> ShopTabViewBase::Tiles() const {
    return gameObject().GetComponentsInChildren<ShopItemView>();
}

void ShopTabViewBase::Refresh() {
    for (ShopItemView* tile : Tiles())
        tile->Refresh();
}

void ShopTabViewBase::OnItemSelected(Models::ItemModel& item) {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Selection);
    Kernel::HyperCore::Click();
    Selected = &item;
    if (Controller) Controller->SaveSelectedItem(item);
}

// Does not refresh the tiles itself; OnEnable in the tabs does so first, since a later Refresh
// would take the highlight off.
void ShopTabViewBase::SelectTilesOf(const Models::ItemModel* item) {
    if (!item) return;
    for (ShopItemView* tile : Tiles())
        if (tile->Model == item) tile->Select();
}

void ShopTabViewBase::SelectFindViewByModel(Models::ItemModel* item) {
    const std::vector<ShopItemView*> tiles = Tiles();
    for (ShopItemView* tile : tiles)
        tile->Refresh();
    // A second pass, because refreshing a tile after its selection would hide the highlight again.
    for (ShopItemView* tile : tiles)
        if (tile->Model == item) return tile->Select();
}

void ShopTabViewBase::ScrollToItem(Models::ItemModel* item) {
    if (!ScrollContainer || !item) return;
    for (ShopItemView* tile : Tiles()) {
        if (tile->Model != item) continue;
        // The page's place among its siblings serves as its number, which holds while Content has
        // only the pages, in the order they were made.
        if (engine::Transform* page = tile->transform().Parent())
            ScrollContainer->GoToPage(page->GetSiblingIndex());
        return;
    }
}

void ShopTabViewBase::ClearItems() {
    if (!Content) return;
    for (const auto& child : Content->Children())
        engine::Destroy(child.get());
}

} // namespace Views
