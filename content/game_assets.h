// The data assets that live for the whole run, and the start-up choices the boot scene is built with.
#pragma once

#include "core/game_model.h"
#include "core/globals_model.h"
#include "core/scene_wrapper.h"
#include "kernel/advertising/ad_backend.h"
#include "kernel/analysis/analytics_model.h"
#include "models/inventory_model.h"
#include "models/item_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Content {

struct GameAssets {
    Models::GameModel gameModel;
    Models::GlobalsModel globals;
    std::vector<Kernel::SceneWrapper> levels;
    std::vector<std::unique_ptr<Models::ItemModel>> items; // the item catalogue; the inventory lists them
    Models::InventoryModel inventory;
    std::optional<int> startLevel; // play this level index instead of the saved one
    bool videoMode = false;
    Kernel::Analysis::AnalyticsModel analyticsModel;
    Kernel::Advertising::AdBackend ads = Kernel::Advertising::AdBackend::Instant;
    // Built with the boot scene, so that its components wake with the scene's (the event printer).
    std::function<void()> buildWithBootScene;
    bool console = false; // the tuning console can be opened
    std::string outfit;   // the user rider's outfit; empty for the skin chosen in the shop
};

} // namespace Content
