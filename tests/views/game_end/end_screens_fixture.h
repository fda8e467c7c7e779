// The real boot scene with its canvas and its level-end screens, an item catalogue made by the test
// (with saved progress where asked), haptics recorded, and the ways a test reaches each screen: a win
// with some level coins, a loss, a tap on a screen's button.
#pragma once

#include "controllers/shop_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/haptics.h"
#include "engine/platform/haptics_recording_backend.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_items.h"

#include <memory>
#include <string>

namespace end_screens_testing {

struct ItemFields {
    std::string asset;
    Models::ItemType type = Models::ItemType::Skin;
    bool isDefault = false;
    int unlockOrder = 0; // with an unlock amount: in the unlock chain
    int unlockAmount = 0;
    std::string save = {}; // the item's save file, when it has one
};

template <class Engine = testing_support::EngineFixture>
class EndScreensFixture : public boot_ui_testing::BootUiFixture<Engine> {
protected:
    using Base = boot_ui_testing::BootUiFixture<Engine>;
    static constexpr const char* kVictory = "VictoryView/VictoryViewScreen";
    static constexpr const char* kUnlock = "UnlockView/UnlockViewScreen";
    static constexpr const char* kLose = "LoseView/LoseViewScreen";

    // Levels of the catalogue's scenes after the first, whose lesson would wait for a touch and take
    // the taps meant for the screens.
    EndScreensFixture() {
        for (Kernel::SceneWrapper& entry : this->assets.levels)
            entry.ix += 1;
    }

    Models::ItemModel& Item(const ItemFields& fields) {
        if (!fields.save.empty()) this->dir.Write(fields.asset + ".save", fields.save);
        return testing_support::AddItem(this->assets, {.asset = fields.asset,
                                                       .type = fields.type,
                                                       .isDefault = fields.isDefault,
                                                       .unlockable = fields.unlockAmount > 0,
                                                       .unlockOrder = fields.unlockOrder,
                                                       .unlockAmount = fields.unlockAmount});
    }
    // The defaults every catalogue has.
    void Defaults() {
        Item({.asset = "SkinDefault", .isDefault = true});
        Item({.asset = "RopeDefault", .type = Models::ItemType::Rope, .isDefault = true});
    }

    // Boots at `level` and waits for its start menu.
    void Start(int level = 1) {
        auto recorder = std::make_unique<engine::HapticsRecordingBackend>();
        haptics = recorder.get();
        this->Engine().template Service<engine::Haptics>().UseBackend(std::move(recorder));
        this->Boot(level);
        ASSERT_TRUE(this->ReachStartMenu());
        shop = engine::FindObjectOfType<Controllers::ShopController>();
        click = this->Engine().Find("HyperCore")->template GetComponent<engine::AudioSource>();
    }
    // Plays the level to a win that collected `coins` (the finish adds its 10), and draws one frame
    // of the screen that follows: a finger meets a screen a frame after it appears at the soonest.
    void Win(int coins = 30) {
        this->controller->BeginGame();
        this->Model().AddLevelMoney(coins);
        this->controller->FinishLevel(true, 1);
        this->Step();
    }
    void Lose() {
        this->controller->BeginGame();
        this->controller->FinishLevel(false, 1);
        this->Step();
    }

    const engine::ui::BuiltinSprites& Sprites() {
        return this->Engine().template Service<engine::ui::UiSystem>().Builtins();
    }
    bool Shown(const std::string& path) { return this->Part(path).ActiveInHierarchy(); }
    std::string TextOf(const std::string& path) {
        return this->Part(path).template GetComponent<engine::ui::Text>()->text;
    }
    void TapButton(const std::string& screen, const char* button) { this->Tap(screen + "/Safe/" + button); }
    bool StartsTheNextLoad() { return this->Model().State == Models::GameState::Loading; }

    engine::HapticsRecordingBackend* haptics = nullptr;
    engine::AudioSource* click = nullptr;
    Controllers::ShopController* shop = nullptr;
};

} // namespace end_screens_testing
