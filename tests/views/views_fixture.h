// A headless game with a boot scene of our own: a real controller and loader over two empty level
// scenes, one canvas scaled from the 1080x1920 reference, and helpers to put screens on it.
#pragma once

#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"

#include <functional>
#include <string>

namespace views_testing {

class ViewsFixture : protected testing_support::GameData, public testing_support::EngineFixture {
protected:
    using GameObject = engine::GameObject;
    using RectTransform = engine::ui::RectTransform;

    static constexpr int kLevelScenes = 2;

    ViewsFixture() {
        Engine().SetScreenSize(540, 960); // scale factor 0.5
        for (int i = 0; i < kLevelScenes; ++i) {
            const std::string name = "Level_" + std::to_string(i + 1);
            Engine().Scenes().Registry().Register({i + 1, name, "scenes/" + name, [](engine::Scene& scene) {
                                                       GameObject::Create(scene.Name());
                                                   }});
            Kernel::SceneWrapper entry;
            entry.ix = i + 1;
            entry.order = i;
            entry.cycle = true;
            assets.levels.push_back(entry);
        }
    }
    Models::GameModel& Model() { return assets.gameModel; }

    // Loads a boot scene holding the controller (playing `level`), the loader, a canvas and whatever
    // `more` adds; as in any scene build, every hook waits until the whole build is done.
    void Build(int level, const std::function<void()>& more = {}) {
        Engine().Scenes().Registry().Register(
            {0, "Boot", "scenes/Boot", [this, level, more](engine::Scene&) {
                 controller =
                     GameObject::Create("GameController")->AddComponent<Controllers::GameController>();
                 controller->gameModel = &assets.gameModel;
                 controller->globals = &assets.globals;
                 controller->startLevelOverride = level;
                 GameObject::Create("HyperLoader")->AddComponent<Kernel::HyperLoader>()->Levels =
                     assets.levels;
                 canvas = GameObject::Create("Canvas");
                 canvas->AddComponent<RectTransform>();
                 canvas->AddComponent<engine::ui::Canvas>();
                 canvas->AddComponent<engine::ui::CanvasScaler>();
                 if (more) more();
             }});
        Engine().Scenes().LoadScene(0);
    }

    // A rectangle under `parent` (the canvas when null) with point anchors at `anchor`.
    RectTransform* AddRect(const std::string& name, RectTransform* parent = nullptr,
                           glm::vec2 size = {100, 100}, glm::vec2 anchor = {0.5f, 0.5f},
                           glm::vec2 position = {0, 0}) {
        engine::Transform& p = parent ? parent->transform() : canvas->transform();
        auto* rect = GameObject::Create(name, &p)->AddComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }
    template <class T> T* Add(RectTransform* rect) { return rect->gameObject().AddComponent<T>(); }

    // A screen under `parent` (the canvas when null) whose first child "Root" is its view root.
    template <class V> V* AddView(const std::string& name, RectTransform* parent = nullptr) {
        RectTransform* holder = AddRect(name, parent, {1080, 1920});
        AddRect("Root", holder, {1080, 1920});
        return holder->gameObject().AddComponent<V>();
    }
    static RectTransform* ViewRoot(const engine::Behaviour& view) {
        return view.transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    }

    bool ReachStartMenu() {
        return RunUntil([this] { return Model().State == Models::GameState::StartMenu; }, 60);
    }

    Controllers::GameController* controller = nullptr;
    GameObject* canvas = nullptr;
};

} // namespace views_testing
