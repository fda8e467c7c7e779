// The player's collection: every item of the game and the skin and rope she has chosen.
#pragma once

#include "core/hyper_model.h"
#include "engine/core/event.h"
#include "models/item_model.h"

#include <optional>
#include <string>
#include <vector>

namespace Models {

class InventoryModel : public Kernel::HyperModel {
public:
    InventoryModel() : HyperModel("InventoryModel") {}

    // Every item, skins and ropes mixed, in catalogue order; that order breaks ties. Authored, not
    // saved; the items belong to whoever built the catalogue.
    std::vector<ItemModel*> Items;
    std::optional<std::string> SelectedSkinId; // saved
    std::optional<std::string> SelectedRopeId; // saved

    engine::Event<ItemModel&> ItemSelectedEvent;

    // The first item whose Id is the stored one, whatever its type; none without such an item.
    ItemModel* SelectedSkin() const { return FirstWithId(SelectedSkinId); }
    ItemModel* SelectedRope() const { return FirstWithId(SelectedRopeId); }

    // Stores `model` as the choice of its type and raises ItemSelectedEvent; the caller saves.
    void SaveSelectItem(ItemModel& model);

    void Reset() override;
    std::vector<Kernel::SavedMember> SavedMembers() override;

private:
    ItemModel* FirstWithId(const std::optional<std::string>& id) const;
};

} // namespace Models
