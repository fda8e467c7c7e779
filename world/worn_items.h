// Dresses the user's rider in the skin chosen in the shop and gives her rope the chosen rope's look: when
// she is made, and again the moment a new choice is stored, so the rider on the start screen already
// wears a skin picked in the shop. Without a shop in the scenes she keeps the look she was built with.
#pragma once

#include "engine/core/behaviour.h"

namespace Models {
class InventoryModel;
class ItemModel;
} // namespace Models

namespace World {

class OutfitPicker;
class RopeFlick;

class WornItems : public engine::Behaviour {
public:
    OutfitPicker* outfits = nullptr;
    RopeFlick* rope = nullptr;
    bool wearSelectedSkin = true; // off when the outfit was chosen for this run (`--outfit`)

    void Awake() override;
    void OnDestroy() override;

private:
    void OnItemSelected(Models::ItemModel& item);
    void Wear(const Models::ItemModel* skin, const Models::ItemModel* rope);

    Models::InventoryModel* inventory_ = nullptr;
};

} // namespace World
