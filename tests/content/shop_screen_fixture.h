// The real boot scene with the game's item catalogue, and a player's ways into its shop: the start
// screen's shop button, the tab headers, the tiles and the buttons, all tapped with the finger.
#pragma once

#include "content/boot_ui.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/platform/haptics.h"
#include "engine/platform/haptics_recording_backend.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "models/item_catalog.h"
#include "tests/content/boot_ui_fixture.h"
#include "views/shop_item_view.h"
#include "views/shop_rope_tab_view.h"
#include "views/shop_skin_tab_view.h"
#include "views/shop_view.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace shop_testing {

inline constexpr const char* kSkinTab = "ShopView/ShopScreen/SafeArea/Tabs/SkinTab";
inline constexpr const char* kRopeTab = "ShopView/ShopScreen/SafeArea/Tabs/RopeTab";

template <class Fixture> class ShopScreenFixture : public boot_ui_testing::BootUiFixture<Fixture> {
protected:
    using Base = boot_ui_testing::BootUiFixture<Fixture>;
    using Base::assets;
    using Base::Model;
    using Base::Part;

    // The game's own catalogue, and the haptics kept for the test; call before Boot.
    void LoadCatalogue() {
        Models::ItemCatalogResult catalogue = Models::ReadItemCatalog(Models::ItemCatalogPath());
        ASSERT_EQ(catalogue.error, "");
        assets.items = std::move(catalogue.items);
        for (const auto& item : assets.items)
            assets.inventory.Items.push_back(item.get());
        auto recorder = std::make_unique<engine::HapticsRecordingBackend>();
        haptics = recorder.get();
        this->Engine().template Service<engine::Haptics>().UseBackend(std::move(recorder));
    }
    // Boots at level 1 with the catalogue and `money` coins, and stops on the start screen.
    void BootWith(int money) {
        LoadCatalogue();
        this->Boot(1);
        ASSERT_TRUE(this->ReachStartMenu());
        Model().Money = money;
        // The click is a tick of 25 ms, over before a test looks; a longer sound in its place is still on.
        ClickSource()->clip = engine::SynthClips::Success();
    }
    // The start screen's shop button, as a player opens the shop.
    void OpenShop() {
        this->Tap("SafeArea/StartView/StartScreen/ShopButton");
        this->Step();
        ASSERT_EQ(Model().State, Models::GameState::Shop);
    }
    void OpenRopes() { this->Tap("ShopView/ShopScreen/SafeArea/TabHeaders/RopesHeader"); }

    Models::ItemModel& Item(const std::string& asset) {
        for (const auto& item : assets.items)
            if (item->AssetName() == asset) return *item;
        ADD_FAILURE() << "no item " << asset;
        return *assets.items.front();
    }
    Views::ShopSkinTabView* SkinTab() {
        return Part(kSkinTab).template GetComponent<Views::ShopSkinTabView>();
    }
    Views::ShopRopeTabView* RopeTab() {
        return Part(kRopeTab).template GetComponent<Views::ShopRopeTabView>();
    }
    // The tile of an item in the open tab.
    Views::ShopItemView* Tile(const Models::ItemModel& item) {
        for (Views::ShopItemView* tile : engine::FindObjectsOfType<Views::ShopItemView>())
            if (tile->Model == &item) return tile;
        return nullptr;
    }
    void TapTile(const Models::ItemModel& item) {
        Views::ShopItemView* tile = Tile(item);
        ASSERT_NE(tile, nullptr) << item.AssetName();
        TapAt(tile->gameObject().template GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    }
    void TapAt(glm::vec2 at) {
        this->Finger().PointerDown(at);
        this->Step();
        this->Finger().PointerUp(at);
        this->Step();
    }
    static bool Shown(const engine::ui::Image* image) {
        return image && image->gameObject().ActiveInHierarchy();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    // Whether the click sound started since the last call.
    bool Clicked() {
        engine::AudioSource* source = ClickSource();
        const bool playing = source && source->IsPlaying();
        if (source) source->Stop();
        return playing;
    }

    engine::AudioSource* ClickSource() {
        engine::GameObject* core = this->Engine().Find("HyperCore");
        return core ? core->template GetComponent<engine::AudioSource>() : nullptr;
    }

    engine::HapticsRecordingBackend* haptics = nullptr;
};

} // namespace shop_testing
