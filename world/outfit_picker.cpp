/*
 * Looks up the outfit whose name equals `current`, then hands its material to the body renderers,
 * toggles the shoes of the whole list and copies the shoe and heel references to the player. The
 * lookup comes before any change, so an unknown name leaves the rider as it was.
 */
#include "world/outfit_picker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/player.h"

#include <algorithm>

namespace World {

std::vector<std::string> OutfitPicker::Names() const {
    std::vector<std::string> names;
    names.reserve(outfits.size());
    for (const OutfitConfig& outfit : outfits)
        names.push_back(outfit.name);
    return names;
}

void OutfitPicker::OnOutfitPicked() {
    if (current.empty()) return;
    const auto chosen = std::find_if(outfits.begin(), outfits.end(),
                                     [this](const OutfitConfig& outfit) { return outfit.name == current; });
    if (chosen == outfits.end()) {
        engine::Log::Warning("The rider has no outfit called \"" + current + "\"; it keeps the one it wears");
        return;
    }
    for (engine::MeshRenderer* renderer : skinRenderers)
        if (renderer) renderer->SetSharedMaterial(chosen->skin);
    for (const OutfitConfig& outfit : outfits) {
        // Compares addresses rather than names, so when two outfits share a name only the first in
        // the list counts as on.
        const bool on = &outfit == &*chosen;
        if (outfit.shoeL) outfit.shoeL->gameObject().SetActive(on);
        if (outfit.shoeR) outfit.shoeR->gameObject().SetActive(on);
    }
    if (player) {
        player->shoeL = chosen->shoeL;
        player->shoeR = chosen->shoeR;
        player->heel = chosen->heel;
    }
}

} // namespace World
