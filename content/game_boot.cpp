#include "content/game_boot.h"

#include "content/item_pictures.h"
#include "content/level_tuning.h"
#include "content/readable_game_members.h"
#include "content/rider_outfits.h"
#include "content/scene_list.h"
#include "core/hyper_loader.h"
#include "core/level_catalog.h"
#include "core/process_state.h"
#include "engine/core/engine.h"
#include "models/item_catalog.h"

namespace Content {

namespace {

// Every skin dresses the rider in one of her outfits; an empty text when they all do.
std::string SkinWithoutOutfit(const std::vector<std::unique_ptr<Models::ItemModel>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const Models::ItemModel& item = *items[i];
        if (item.Type != Models::ItemType::Skin || FindRiderOutfit(item.SkinMaterial)) continue;
        std::string outfits;
        for (const std::string& name : RiderOutfitNames())
            outfits += (outfits.empty() ? "" : ", ") + name;
        return "Items[" + std::to_string(i) + "].SkinMaterial is \"" + item.SkinMaterial +
               "\", which names no outfit of the rider (" + outfits + ")";
    }
    return "";
}

} // namespace

std::string BootGame(engine::Engine& engine, GameAssets& assets, bool arena) {
    engine::SceneRegistry& registry = engine.Scenes().Registry();
    RegisterScenes(registry, assets);
    RegisterReadableGameMembers();

    Kernel::LevelCatalogResult catalog = Kernel::ReadLevelCatalog(
        Kernel::HyperLoader::CatalogPath(), [&registry](int ix) { return registry.Find(ix) != nullptr; });
    if (!catalog.error.empty()) return "the level catalogue " + catalog.error;
    assets.levels = std::move(catalog.levels);
    // The levels read their tuning when they are built; a broken file is reported before play starts.
    if (const LevelTuningResult tuning = ReadLevelTuning(LevelTuningPath()); !tuning.error.empty())
        return tuning.error;
    Models::ItemCatalogResult items = Models::ReadItemCatalog(Models::ItemCatalogPath());
    if (!items.error.empty()) return "the item catalogue " + items.error;
    if (const std::string unknown = SkinWithoutOutfit(items.items); !unknown.empty())
        return "the item catalogue " + Models::ItemCatalogPath() + ": " + unknown;
    assets.items = std::move(items.items);
    assets.inventory.Items.clear();
    for (const auto& item : assets.items)
        assets.inventory.Items.push_back(item.get());
    if (arena) {
        Kernel::SceneWrapper entry;
        entry.scene = "scenes/Arena";
        entry.ix = kArenaScene;
        entry.cycle = true;
        assets.levels = {entry};
    }

    // What an earlier run in this process cached belongs to its scenes, not to this one.
    Kernel::ResetProcessState();
    if (!engine.Scenes().LoadScene(kBootScene)) return "the boot scene could not be built";
    // Before the first frame, while the studio's objects are the only ones it draws.
    FillItemPictures(engine, assets.items);
    return "";
}

} // namespace Content
