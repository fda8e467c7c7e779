// One cosmetic item of the shop, a skin or a rope: what the catalogue says of it and what the player
// has done with it. Each item is saved to its own file, named after it.
#pragma once

#include "core/hyper_model.h"
#include "engine/ui/sprite.h"
#include "models/item_kinds.h"
#include "models/rope_look.h"

#include <cstdint>
#include <string>

namespace Models {

class ItemModel : public Kernel::HyperModel {
public:
    static constexpr int32_t kFullProgress = 100; // percent

    explicit ItemModel(std::string assetName) : HyperModel(std::move(assetName)) {}

    // Catalogue: authored, never changed at run time.
    std::string ItemName;
    ItemRarity Rarity = ItemRarity::Common;
    ItemType Type = ItemType::Skin;
    engine::ui::SpritePtr Thumb;       // the shop tile's picture
    engine::ui::SpritePtr UnlockEmpty; // silhouette behind the unlock progress
    engine::ui::SpritePtr UnlockFull;  // revealed by the unlock progress
    std::string SkinMaterial;          // a skin: the name of the rider outfit it dresses her in
    RopeLook Rope;                     // a rope: its colours and pattern
    int32_t Cost = 0;
    Models::Currency Currency = Models::Currency::Soft;
    int32_t RewardedDiscountPercent = 0;
    int32_t Order = 0;
    bool IsDefault = false;
    bool Unlockable = false;
    int32_t UnlockOrder = 0;
    int32_t UnlockAmount = 0; // percentage points per won level while this item is being unlocked

    // State.
    bool IsPurchased = false;     // saved
    bool UnlockSuggested = false; // saved: the unlock screen has offered it once
    int32_t UnlockProgress = 0;   // saved, percent 0..100
    bool ViewSelected = false;    // the highlighted tile of its shop tab; not saved

    bool IsUnlocked() const { return UnlockProgress >= kFullProgress || IsDefault; }

    void Reset() override;
    std::vector<Kernel::SavedMember> SavedMembers() override;
};

} // namespace Models
