#include "content/boot_scene.h"

#include "content/boot_services.h"
#include "content/boot_ui.h"
#include "content/console_ui.h"
#include "content/level_tuning.h"
#include "content/proto_ui_canvas.h"
#include "content/world_icons.h"
#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "core/hyper_core.h"
#include "core/hyper_loader.h"
#include "core/tap_to_continue.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/timers.h"

namespace Content {

void BuildBootScene(engine::Scene&, GameAssets& assets) {
    auto* controller =
        engine::GameObject::Create("GameController")->AddComponent<Controllers::GameController>();
    controller->gameModel = &assets.gameModel;
    controller->globals = &assets.globals;
    controller->startLevelOverride = assets.startLevel;
    controller->CPI_VIDEO = assets.videoMode;
    controller->gameObject().AddComponent<Controllers::TapToContinue>();

    engine::GameObject* core = engine::GameObject::Create("HyperCore");
    core->AddComponent<engine::AudioSource>()->clip = engine::SynthClips::Click();
    core->AddComponent<Kernel::HyperCore>();

    engine::GameObject::Create("ShopController")->AddComponent<Controllers::ShopController>()->Model =
        &assets.inventory;

    auto* loader = engine::GameObject::Create("HyperLoader")->AddComponent<Kernel::HyperLoader>();
    loader->Levels = assets.levels;
    // At the first frame, while the loading screen shows: the boot scene's components wake without
    // waiting for the pictures, which the world bar first shows once a level has loaded. The boot has
    // checked the tuning file; should it have gone since, the worlds take the default sky.
    engine::Timers::After(0, [loader = engine::Ref<Kernel::HyperLoader>(loader)] {
        if (loader)
            loader->WorldIcons = DrawWorldIcons(loader->Levels, ReadLevelTuning(LevelTuningPath()).tuning);
    });

    BuildAnalytics(assets);
    BuildAdvertising(assets);
    BuildBootUi(assets);
    BuildProtoUi(*controller);
    BuildConsoleUi(assets.console);
    if (assets.buildWithBootScene) assets.buildWithBootScene();
}

} // namespace Content
