#include "content/game_boot.h"

#include "content/level_tuning.h"
#include "content/readable_game_members.h"
#include "content/scene_list.h"
#include "core/hyper_loader.h"
#include "core/level_catalog.h"
#include "core/process_state.h"
#include "engine/core/engine.h"
#include "models/item_catalog.h"

namespace Content {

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
    return "";
}

} // namespace Content
