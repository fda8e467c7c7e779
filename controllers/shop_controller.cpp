/*
 * Works on the item list of the inventory model, with the coins taken from the game model. Awake
 * has to run first, with Model set, since it loads the saved state the other methods read. A
 * purchase goes through PurchaseItem, which marks, saves, announces and selects the item; the
 * random rope purchase adds the price check before it and the payment after. The unlock chain is
 * separate: progress fills one item at a time, and an unlocked item is offered until it is owned
 * or marked as suggested.
 */
#include "controllers/shop_controller.h"

#include "core/game_controller.h"
#include "core/list_ex.h"
#include "core/save_me_ex.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Controllers {

using Models::ItemModel;
using Models::ItemType;

void ShopController::Awake() {
    gameController_ = engine::FindObjectOfType<GameController>();
    // With no game controller gameModel_ stays null, and CanUnlockRandomRope then refuses every
    // purchase.
    if (gameController_) gameModel_ = gameController_->gameModel;
    if (!Model) return;
    Kernel::SaveMeEx::LoadMe(*Model);
    for (ItemModel* item : Model->Items)
        Kernel::SaveMeEx::LoadMe(*item);
}

const Models::GlobalsModel& ShopController::Globals() const {
    return GameController::GlobalsOf(gameController_);
}

// Goes by the inventory's own order, not by Order, and gives null when no item of the type is a
// default. The selected-item getters pass that null on.
ItemModel* ShopController::FirstDefault(ItemType type) const {
    for (ItemModel* item : Model->Items)
        if (item->IsDefault && item->Type == type) return item;
    return nullptr;
}

ItemModel* ShopController::GetDefaultSkin() const {
    return FirstDefault(ItemType::Skin);
}

ItemModel* ShopController::GetDefaultRope() const {
    return FirstDefault(ItemType::Rope);
}

ItemModel* ShopController::GetSelectedSkin() const {
    ItemModel* selected = Model->SelectedSkin();
    return selected ? selected : GetDefaultSkin();
}

ItemModel* ShopController::GetSelectedRope() const {
    ItemModel* selected = Model->SelectedRope();
    return selected ? selected : GetDefaultRope();
}

// With a unlock price of 250, three ropes owned and 50 percent, 250 x 3 x 50 = 37500 becomes 375
// coins. With no rope owned the price is 0.
int ShopController::RopePriceAtPercent(int percent) const {
    const std::vector<ItemModel*> ropes = Select(ItemType::Rope);
    const int64_t owned =
        std::count_if(ropes.begin(), ropes.end(), [](ItemModel* r) { return r->IsPurchased; });
    // Multiplied in 64 bits because the percent comes in before the scaling: 100000 x 300 x 100 is
    // already past the 32-bit range.
    const int64_t product = int64_t{Globals().RopeUnlockPrice} * owned * percent;
    // The product in single precision, scaled, to the nearest whole coin (halves to even).
    const double price = std::nearbyint(static_cast<float>(product) * 0.01f);
    return static_cast<int>(std::clamp(price, 0.0, double{std::numeric_limits<int32_t>::max()}));
}

int ShopController::GetRopeUnlockPrice(bool isDiscount) const {
    // The discount setting is the share that is paid: at 70, a price of 1000 becomes 700.
    return RopePriceAtPercent(isDiscount ? Globals().RopeUnlockRewardedDiscount : 100);
}

void ShopController::SaveSelectedItem(ItemModel& itemModel) {
    if (!itemModel.IsPurchased) return;
    Model->SaveSelectItem(itemModel);
    Kernel::SaveMeEx::SaveMe(*Model);
}

std::vector<ItemModel*> ShopController::Select(ItemType type) const {
    std::vector<ItemModel*> items;
    for (ItemModel* item : Model->Items)
        if (item->Type == type) items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](ItemModel* a, ItemModel* b) { return a->Order < b->Order; });
    return items;
}

ItemModel* ShopController::GetCurrentUnlockableItem() const {
    ItemModel* current = nullptr;
    // The strict comparison lets the earlier item in the list win when two share an UnlockOrder.
    for (ItemModel* item : Model->Items)
        if (item->Unlockable && !item->IsUnlocked() && (!current || item->UnlockOrder < current->UnlockOrder))
            current = item;
    return current;
}

void ShopController::IncreaseUnlockProgress() {
    ItemModel* item = GetCurrentUnlockableItem();
    if (!item) return;
    // Added in 64 bits and then clamped, so a large amount can't wrap round and an overshoot is
    // stored as exactly full.
    const int64_t progress = int64_t{item->UnlockProgress} + item->UnlockAmount;
    item->UnlockProgress = static_cast<int32_t>(std::clamp<int64_t>(progress, 0, ItemModel::kFullProgress));
    Kernel::SaveMeEx::SaveMe(*item);
    if (item->UnlockProgress >= ItemModel::kFullProgress) ItemUnlockedEvent.Raise(*item);
}

void ShopController::PurchaseItem(ItemModel& item) {
    // Must come first, as SaveSelectedItem ignores an item that isn't owned. Listeners to the
    // event find the item owned and saved, but this method selects it only after they return.
    item.IsPurchased = true;
    Kernel::SaveMeEx::SaveMe(item);
    ItemPurchasedEvent.Raise(item);
    SaveSelectedItem(item);
}

std::vector<ItemModel*> ShopController::RopesNotOwned() const {
    std::vector<ItemModel*> ropes;
    for (ItemModel* item : Model->Items)
        if (item->Type == ItemType::Rope && !item->IsPurchased) ropes.push_back(item);
    return ropes;
}

bool ShopController::CanUnlockRandomRope(int discountPercentage) const {
    // Stops here when no rope is left, which is what lets UnlockRandomRope use its random pick
    // without a null check.
    if (RopesNotOwned().empty() || !gameModel_) return false;
    const int price =
        discountPercentage <= 0 ? GetRopeUnlockPrice(false) : RopePriceAtPercent(discountPercentage);
    return gameModel_->Money >= price;
}

ItemModel* ShopController::UnlockRandomRope(bool isDiscount) {
    if (!CanUnlockRandomRope(isDiscount ? Globals().RopeUnlockRewardedDiscount : 0)) return nullptr;
    // Read before the purchase, because owning one more rope raises the price: at 100 a rope with
    // three owned this is 300, and afterwards it would be 400.
    const int price = GetRopeUnlockPrice(isDiscount);
    ItemModel* rope = GetRandomPurchasableRope();
    PurchaseItem(*rope);
    Kernel::SaveMeEx::SaveMe(*rope);
    // The coins go last, so listeners to ItemPurchasedEvent run before the price has been taken.
    gameModel_->RemoveMoney(price);
    return rope;
}

bool ShopController::CanUnlockAnySkin() const {
    return std::any_of(Model->Items.begin(), Model->Items.end(),
                       [](ItemModel* item) { return item->Type == ItemType::Skin && !item->IsPurchased; });
}

bool ShopController::HasUnlockableRopes() const {
    return !RopesNotOwned().empty();
}

ItemModel* ShopController::GetRandomPurchasableRope() const {
    return Utils::ListEx::RandomElement(RopesNotOwned());
}

// The saved mark keeps FirstUnlockedToShow from returning this item again, even after a restart.
void ShopController::SuggestUnlock(ItemModel& item) {
    item.UnlockSuggested = true;
    Kernel::SaveMeEx::SaveMe(item);
}

// Searches from the front, so among several waiting items the earliest in the inventory is
// returned, whatever order they were unlocked in.
ItemModel* ShopController::FirstUnlockedToShow(ItemType type) const {
    for (ItemModel* item : Model->Items)
        if (item->Type == type && item->IsUnlocked() && !item->UnlockSuggested && !item->IsPurchased)
            return item;
    return nullptr;
}

ItemModel* ShopController::GetLastUnlockedItemToShow() const {
    return FirstUnlockedToShow(ItemType::Skin);
}

ItemModel* ShopController::GetLastUnlockedRopeToShow() const {
    return FirstUnlockedToShow(ItemType::Rope);
}

ItemModel* ShopController::GetUnlockToOffer() const {
    ItemModel* skin = GetLastUnlockedItemToShow();
    return skin ? skin : GetLastUnlockedRopeToShow();
}

} // namespace Controllers
