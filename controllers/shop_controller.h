// The rules for items: the defaults and the choices, what a rope costs, buying a random rope with
// coins, the unlock chain a won level advances and the unlocked skin the unlock screen offers. The
// screens only call it; every change is saved to the changed model's file at once.
#pragma once

#include "core/hyper_controller.h"
#include "engine/core/event.h"
#include "models/inventory_model.h"

#include <vector>

namespace Models {
class GameModel;
class GlobalsModel;
} // namespace Models
namespace Controllers {
class GameController;
}

namespace Controllers {

class ShopController : public Kernel::HyperController {
public:
    Models::InventoryModel* Model = nullptr; // set in the scene

    // An item became owned (PurchaseItem), and an item's unlock progress reached full.
    engine::Event<Models::ItemModel&> ItemPurchasedEvent;
    engine::Event<Models::ItemModel&> ItemUnlockedEvent;

    // Finds the game controller and loads the inventory, then every item, in list order.
    void Awake() override;

    Models::ItemModel* GetDefaultSkin() const;
    Models::ItemModel* GetDefaultRope() const;
    // The stored choice, or the default when there is none.
    Models::ItemModel* GetSelectedSkin() const;
    Models::ItemModel* GetSelectedRope() const;

    // The next random rope: the unlock price times the ropes owned; after a video, the rewarded
    // discount percent of that.
    int GetRopeUnlockPrice(bool isDiscount) const;
    // Stores and saves the choice, for an owned item only.
    void SaveSelectedItem(Models::ItemModel& itemModel);
    // The items of `type` by Order; equal orders keep the inventory's order.
    std::vector<Models::ItemModel*> Select(Models::ItemType type) const;
    // The unlockable item, of either type, not unlocked yet, with the lowest UnlockOrder.
    Models::ItemModel* GetCurrentUnlockableItem() const;
    void IncreaseUnlockProgress();
    // Owned, saved and chosen.
    void PurchaseItem(Models::ItemModel& item);
    // Buys a random rope not owned yet for its price; none when it cannot be afforded.
    Models::ItemModel* UnlockRandomRope(bool isDiscount);
    // Whether a rope is left to buy and the money covers the price of buying it with a video that
    // takes `discountPercentage` off (0: no video).
    bool CanUnlockRandomRope(int discountPercentage) const;
    bool CanUnlockAnySkin() const;
    bool HasUnlockableRopes() const;
    // A rope not owned yet, picked at random; the caller makes sure there is one.
    Models::ItemModel* GetRandomPurchasableRope() const;
    void SuggestUnlock(Models::ItemModel& item);
    // The first skin unlocked but neither owned nor offered before.
    Models::ItemModel* GetLastUnlockedItemToShow() const;
    // The first rope the unlock chain unlocked that is neither owned nor offered before.
    Models::ItemModel* GetLastUnlockedRopeToShow() const;
    // What the unlock screen offers: the skin to show, else the rope; none when there is neither.
    Models::ItemModel* GetUnlockToOffer() const;

private:
    std::vector<Models::ItemModel*> RopesNotOwned() const;
    Models::ItemModel* FirstUnlockedToShow(Models::ItemType type) const;
    Models::ItemModel* FirstDefault(Models::ItemType type) const;
    // The price of the next rope when `percent` of the full price is paid.
    int RopePriceAtPercent(int percent) const;
    const Models::GlobalsModel& Globals() const;

    GameController* gameController_ = nullptr;
    Models::GameModel* gameModel_ = nullptr;
};

} // namespace Controllers
