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

#include <memory>
#include <string>

namespace testing_support {

struct ItemFields {
    std::string asset;
    Models::ItemType type = Models::ItemType::Skin;
    int order = 0;
    bool isDefault = false;
    bool unlockable = false;
    int unlockOrder = 0;
    int unlockAmount = 0;
};

class ShopFixture : public EngineFixture {
protected:
    Models::ItemModel& Add(const ItemFields& fields) {
        auto item = std::make_unique<Models::ItemModel>(fields.asset);
        item->Id = "id-" + fields.asset;
        item->ItemName = fields.asset;
        item->Type = fields.type;
        item->SkinMaterial = fields.type == Models::ItemType::Skin ? fields.asset : "";
        item->Order = fields.order;
        item->IsDefault = fields.isDefault;
        item->Unlockable = fields.unlockable;
        item->UnlockOrder = fields.unlockOrder;
        item->UnlockAmount = fields.unlockAmount;
        item->Reset();
        assets_.inventory.Items.push_back(item.get());
        assets_.items.push_back(std::move(item));
        return *assets_.items.back();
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
