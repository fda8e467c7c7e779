#include "world/worn_items.h"

#include "controllers/shop_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "gameplay/player.h"
#include "world/outfit_picker.h"
#include "world/rope_flick.h"

namespace World {

namespace {

// The choice when it is an owned item of the right type, else the default: a save edited by hand may
// name anything.
const Models::ItemModel* Usable(const Models::ItemModel* chosen, const Models::ItemModel* fallback,
                                Models::ItemType type) {
    return chosen && chosen->Type == type && chosen->IsPurchased ? chosen : fallback;
}

} // namespace

void WornItems::Awake() {
    const auto* shop = engine::FindObjectOfType<Controllers::ShopController>();
    if (!shop || !shop->Model) return;
    // The inventory outlives the scenes; the shop may go first when they are torn down.
    inventory_ = shop->Model;
    inventory_->ItemSelectedEvent.Subscribe(this, &WornItems::OnItemSelected);
    Wear(Usable(shop->GetSelectedSkin(), shop->GetDefaultSkin(), Models::ItemType::Skin),
         Usable(shop->GetSelectedRope(), shop->GetDefaultRope(), Models::ItemType::Rope));
}

void WornItems::OnDestroy() {
    if (inventory_) inventory_->ItemSelectedEvent.Unsubscribe(this, &WornItems::OnItemSelected);
}

void WornItems::OnItemSelected(Models::ItemModel& item) {
    if (item.Type == Models::ItemType::Skin)
        Wear(&item, nullptr);
    else
        Wear(nullptr, &item);
}

void WornItems::Wear(const Models::ItemModel* skin, const Models::ItemModel* ropeItem) {
    if (skin && wearSelectedSkin && outfits && outfits->current != skin->SkinMaterial) {
        // The picker puts the outfit's shoes on; in play they stay off until the opening shows them.
        Gameplay::Player* player = outfits->player;
        const bool shoesOn = player && player->shoeL && player->shoeL->gameObject().ActiveSelf();
        outfits->current = skin->SkinMaterial;
        outfits->OnOutfitPicked();
        if (player && !shoesOn)
            for (engine::Transform* shoe : {player->shoeL, player->shoeR})
                if (shoe) shoe->gameObject().SetActive(false);
    }
    if (ropeItem && rope) rope->SetLook(ropeItem->Rope);
}

} // namespace World
