/*
 * Keeps the chosen skin and rope as ids, not pointers, and finds the item again by searching the
 * catalogue on each request.
 */
#include "models/inventory_model.h"

namespace Models {

void InventoryModel::SaveSelectItem(ItemModel& model) {
    if (model.Type == ItemType::Rope)
        SelectedRopeId = model.Id;
    else
        SelectedSkinId = model.Id;
    // Raised after the id is stored, so a listener that asks for the selection gets the new item.
    ItemSelectedEvent.Raise(model);
}

void InventoryModel::Reset() {
    SelectedSkinId.reset();
    SelectedRopeId.reset();
}

std::vector<Kernel::SavedMember> InventoryModel::SavedMembers() {
    return {{"SelectedRopeId", &SelectedRopeId}, {"SelectedSkinId", &SelectedSkinId}};
}

ItemModel* InventoryModel::FirstWithId(const std::optional<std::string>& id) const {
    if (!id) return nullptr;
    for (ItemModel* item : Items)
        if (item->Id == *id) return item;
    return nullptr;
}

} // namespace Models
