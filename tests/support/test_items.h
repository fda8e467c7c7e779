// Items a test adds to its catalogue: the authored values it cares about, the rest at their defaults.
#pragma once

#include "content/game_assets.h"

#include <memory>
#include <string>

namespace testing_support {

struct ItemFields {
    std::string asset;
    Models::ItemType type = Models::ItemType::Skin;
    int order = 0;
    bool isDefault = false;
    bool unlockable = false;
    int unlockOrder = 0;
    int unlockAmount = 0;
};

// The item, with the id "id-<asset>", at its launch state, last in the inventory.
inline Models::ItemModel& AddItem(Content::GameAssets& assets, const ItemFields& fields) {
    auto item = std::make_unique<Models::ItemModel>(fields.asset);
    item->Id = "id-" + fields.asset;
    item->ItemName = fields.asset;
    item->Type = fields.type;
    item->Order = fields.order;
    item->IsDefault = fields.isDefault;
    item->Unlockable = fields.unlockable;
    item->UnlockOrder = fields.unlockOrder;
    item->UnlockAmount = fields.unlockAmount;
    item->Reset();
    assets.inventory.Items.push_back(item.get());
    assets.items.push_back(std::move(item));
    return *assets.items.back();
}

} // namespace testing_support
