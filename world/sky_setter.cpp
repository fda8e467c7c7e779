#include "world/sky_setter.h"

#include "core/debug_ex.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#include <chrono>

namespace World {

void SkySetter::Start() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    sceneChanged_ = scenes.activeSceneChanged.Subscribe(
        [this](engine::Scene* previous, engine::Scene* next) { OnActiveSceneChanged(previous, next); }, this);
    // A level scene that is not active yet is about to be made active by its loader, which bakes then:
    // one bake per level rather than two in a row.
    if (scenes.GetActiveScene() == gameObject().GetScene()) UpdateSkyBox();
}

void SkySetter::OnDestroy() {
    if (sceneChanged_) engine::Engine::Current().Scenes().activeSceneChanged.Unsubscribe(sceneChanged_);
    sceneChanged_ = 0;
}

void SkySetter::UpdateSkyBox() {
    if (!SkyCacheMat) {
        engine::Log::Error("The sky setter on " + gameObject().Name() + " has no sky material");
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    engine::Engine& engine = engine::Engine::Current();
    SkyCacheMat->SetColor("_Color1", Bottom);
    SkyCacheMat->SetColor("_Color2", Top);
    engine::RenderSettings& settings = engine.Service<engine::RenderSettings>();
    settings.skybox = SkyCacheMat;
    // What a camera that draws nothing but the sky sees from the origin, on all six faces. Without a
    // picture (headless runs) there is nothing to bake into.
    if (engine::Renderer* renderer = engine.FindService<engine::Renderer>(); renderer && SkyCacheCube)
        renderer->BakeSky(*SkyCacheMat, *SkyCacheCube);
    settings.customReflection = SkyCacheCube;
    settings.ambientMode = engine::AmbientMode::Flat;
    settings.ambientLight = Ambient;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    Utils::DebugEx::Print(elapsed.count(), "Bake time");
}

} // namespace World
