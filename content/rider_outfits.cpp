/*
 * Keeps one fixed table of outfits and turns it into a configured OutfitPicker on a rider.
 * AddOutfits first collects the renderers that share the dress's material, then builds one config
 * per table row in table order, and only then picks the current outfit. The lookup and name
 * functions read the same table, so their names and order match the picker's.
 */
#include "content/rider_outfits.h"

#include "content/character_look.h"
#include "content/part_library.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "world/outfit_picker.h"

namespace Content {

const std::vector<RiderOutfit>& RiderOutfits() {
    // Built on the first call and const from then on, so references to the list and pointers to
    // its entries stay valid for the rest of the run.
    static const std::vector<RiderOutfit> outfits = [] {
        const RiderLook look = RiderLook::Default();
        return std::vector<RiderOutfit>{
            {"Pink", look.dress, look.heels},
            {"Ocean", {0.16f, 0.55f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
            {"Sunset", {1.f, 0.55f, 0.12f, 1.f}, {0.98f, 0.78f, 0.16f, 1.f}},
            {"Mint", {0.3f, 0.86f, 0.62f, 1.f}, {0.16f, 0.16f, 0.22f, 1.f}},
            {"Violet", {0.55f, 0.38f, 1.f, 1.f}, {1.f, 0.36f, 0.7f, 1.f}},
            {"Lemon", {1.f, 0.86f, 0.16f, 1.f}, {0.32f, 0.7f, 0.24f, 1.f}},
            {"Coral", {1.f, 0.46f, 0.4f, 1.f}, {0.1f, 0.62f, 0.66f, 1.f}},
            // Deep navy satin with gold heels: the one dark dress, so it shines a little more.
            {"Midnight", {0.1f, 0.13f, 0.38f, 1.f}, {0.96f, 0.76f, 0.26f, 1.f}, 0.35f},
        };
    }();
    return outfits;
}

const RiderOutfit* FindRiderOutfit(std::string_view name) {
    for (const RiderOutfit& outfit : RiderOutfits())
        if (outfit.name == name) return &outfit;
    return nullptr;
}

std::vector<std::string> RiderOutfitNames() {
    std::vector<std::string> names;
    for (const RiderOutfit& outfit : RiderOutfits())
        names.push_back(outfit.name);
    return names;
}

World::OutfitPicker* AddOutfits(const RiderBody& body, Gameplay::Player* player, const std::string& outfit) {
    auto* picker = body.root->AddComponent<World::OutfitPicker>();
    picker->player = player;
    // Every part wearing the dress's material wears the outfit's.
    const auto dress = body.dressRenderer->sharedMaterial();
    // The comparison is by material identity, not colour: a part with its own material of the same
    // colour is left out. This has to run while the body still wears its original dress material.
    for (engine::MeshRenderer* part : body.model->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (part->sharedMaterial() == dress) picker->skinRenderers.push_back(part);

    engine::Transform& leftFoot = *body.shoeL->Parent();
    engine::Transform& rightFoot = *body.shoeR->Parent();
    for (const RiderOutfit& look : RiderOutfits()) {
        World::OutfitConfig config;
        config.name = look.name;
        config.skin = PartLibrary::Lit(look.dress, look.gloss);
        // The list is empty only on the first pass, so "Pink" takes the heels already on the body.
        // Each later outfit gets its own pair, built on the same two feet.
        if (picker->outfits.empty()) {
            config.shoeL = body.shoeL;
            config.shoeR = body.shoeR;
            config.heel = body.heel;
        } else {
            const RiderShoes shoes =
                BuildRiderShoes(leftFoot, rightFoot, body.proportions, look.heels, " " + look.name);
            config.shoeL = shoes.shoeL;
            config.shoeR = shoes.shoeR;
            config.heel = shoes.heel;
        }
        picker->outfits.push_back(config);
    }
    picker->current = outfit.empty() ? picker->outfits.front().name : outfit;
    // Comes last because the renderers, the outfits and `current` have to be filled in before the
    // pick is applied.
    picker->OnOutfitPicked();
    return picker;
}

} // namespace Content
