// The real boot scene with its canvas, over empty level scenes.
#pragma once

#include "content/scene_list.h"
#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/game_data.h"

#include <string>

namespace boot_ui_testing {

// Mixed into an engine fixture: `Fixture` is EngineFixture or one derived from it.
template <class Fixture> class BootUiFixture : protected testing_support::GameData, public Fixture {
protected:
    BootUiFixture() {
        for (int i = 0; i < 2; ++i) {
            Kernel::SceneWrapper entry;
            entry.ix = Content::kFirstLevelScene + i;
            entry.order = i;
            entry.cycle = true;
            assets.levels.push_back(entry);
        }
    }
    void Boot(int level) {
        assets.startLevel = level;
        Content::RegisterScenes(this->Engine().Scenes().Registry(), assets);
        this->Engine().Scenes().LoadScene(Content::kBootScene);
        controller = engine::FindObjectOfType<Controllers::GameController>();
        ui = this->Engine().Find("UI");
    }
    bool ReachStartMenu() {
        return this->RunUntil([this] { return Model().State == Models::GameState::StartMenu; }, 60);
    }
    Models::GameModel& Model() { return assets.gameModel; }

    // An object of the canvas by its path below the root, active or not.
    engine::GameObject& Part(const std::string& path) {
        engine::Transform* t = ui->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Presses and releases the pointer on the middle of an element.
    void Tap(const std::string& path) {
        const glm::vec2 at =
            Part(path).template GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        this->Finger().PointerDown(at);
        this->Step();
        this->Finger().PointerUp(at);
        this->Step();
    }

    Controllers::GameController* controller = nullptr;
    engine::GameObject* ui = nullptr;
};

} // namespace boot_ui_testing
