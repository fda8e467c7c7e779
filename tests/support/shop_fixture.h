// A headless engine with a game controller, an item catalogue built by the test and the shop
// controller over it, saving into a fresh data folder. Open() creates the controller, which loads the
// inventory and the items, as at the game's start.
#pragma once

#include "content/game_assets.h"
#include "controllers/shop_controller.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/idle_game_controller.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/test_items.h"

#include <memory>
#include <string>

namespace testing_support {

class ShopFixture : public EngineFixture {
protected:
    Models::ItemModel& Add(const ItemFields& fields) {
        Models::ItemModel& item = AddItem(assets_, fields);
        if (item.Type == Models::ItemType::Skin) item.SkinMaterial = fields.asset;
        return item;
    }
    Models::ItemModel& Skin(const std::string& asset, int order = 0, bool isDefault = false) {
        return Add({.asset = asset, .type = Models::ItemType::Skin, .order = order, .isDefault = isDefault});
    }
    Models::ItemModel& Rope(const std::string& asset, int order = 0, bool isDefault = false) {
        return Add({.asset = asset, .type = Models::ItemType::Rope, .order = order, .isDefault = isDefault});
    }

    // The shop's controller as the game creates it: its creation loads every save.
    Controllers::ShopController& Open() {
        if (!game_) game_ = MakeIdleGameController(assets_);
        engine::GameObject* object = engine::GameObject::Create("ShopController");
        object->SetActive(false);
        shop_ = object->AddComponent<Controllers::ShopController>();
        shop_->Model = &assets_.inventory;
        object->SetActive(true);
        return *shop_;
    }
    // Forgets the run: every model back to its launch values, as a new process would start.
    void Relaunch() {
        for (auto& item : assets_.items)
            item->Reset();
        assets_.inventory.Reset();
        if (shop_) engine::DestroyImmediate(&shop_->gameObject());
        shop_ = nullptr;
    }

    Models::GameModel& Game() { return assets_.gameModel; }
    Models::InventoryModel& Inventory() { return assets_.inventory; }

    TempDataDir dir_;
    Content::GameAssets assets_;
    Controllers::GameController* game_ = nullptr;
    Controllers::ShopController* shop_ = nullptr;
};

} // namespace testing_support
