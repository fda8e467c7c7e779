#include "content/level_scene.h"

#include "content/tutorial_ui.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"

#include "content/carrier_templates.h"
#include "content/coin_target.h"
#include "content/effect_looks.h"
#include "content/level_tuning.h"
#include "content/rider_templates.h"
#include "content/track_templates.h"
#include "content/world_dressing.h"
#include "controllers/level_controller.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "world/level_generator.h"
#include "world/level_progress_tracker.h"

#include <glm/common.hpp>

namespace Content {

namespace {

int WorldOf(const GameAssets& assets, int buildIndex) {
    for (const Kernel::SceneWrapper& entry : assets.levels)
        if (entry.ix == buildIndex) return entry.world;
    return 0;
}

void BuildLook(engine::Transform& root, const WorldSky& sky) {
    engine::RenderSettings& settings = engine::Engine::Current().Service<engine::RenderSettings>();
    AddSky(root, sky.bottom, sky.top);
    settings.ambientIntensity = 1.f;
    settings.reflectionIntensity = 0.25f;
    // The far track fades into the horizon's colour, a little paler.
    settings.fog = true;
    settings.fogColor = glm::vec4(glm::mix(glm::vec3(sky.bottom), glm::vec3(1.f), 0.15f), 1.f);
    settings.fogStartDistance = 35.f;
    settings.fogEndDistance = 140.f;

    engine::GameObject* sun = engine::GameObject::Create("Sun", &root);
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.f, 0.96f, 0.88f, 1.f};
    light->intensity = 0.95f;
    light->shadowStrength = 0.45f;
    light->shadowDistance = 45.f;

    engine::GameObject* camera = engine::GameObject::Create("Main Camera", &root);
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0.f, 5.5f, -4.5f});
    camera->transform().LookAt({0.f, 1.f, 6.f});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.f;
    cam->farClip = 300.f;
    cam->backgroundColor = sky.bottom;
    camera->AddComponent<engine::CameraBrain>();
}

void SetUpGenerator(World::LevelGenerator& generator, const LevelTuning& tuning, bool tutorial) {
    const TrackTemplates track = TrackTemplates::Make();
    generator.levelTilePrefab = track.tile;
    generator.levelFinishPrefab = track.finish;
    generator.levelEndPrefab = track.end;
    for (const CarrierKind& kind : CarrierKind::All())
        generator.rideablePrefabs.push_back(CarrierTemplate(kind));
    generator.playerPrefab = ComputerRiderTemplate();
    // Carriers keep clear of the kerbs; no obstacle near where the rider sets off.
    generator.levelWidth = TrackTemplates::kTrackWidth - 2.f;
    generator.noObstaclesRadius = 12.f;
    generator.LengthOverLevel = tuning.LengthOverLevel;
    generator.DensityOverLevel = tuning.DensityOverLevel;
    generator.ObstacleChanceOverLevel = tuning.ObstacleChanceOverLevel;
    generator.rate = tuning.rate;
    generator.runtimeOffset = tuning.runtimeOffset;
    generator.riderChance = tuning.riderChance;
    generator.startOffset = tuning.startOffset;
    if (!tutorial) return;
    generator.overrideLevelLength = true;
    generator.levelLength = tuning.tutorial.length;
    generator.DensityOverLevel = World::BalanceCurve{tuning.tutorial.density, tuning.tutorial.density, 0, 0};
    generator.ObstacleChanceOverLevel = World::BalanceCurve{0, 0, 0, 0};
    generator.riderChance = 0;
}

} // namespace

void BuildLevelScene(engine::Scene& scene, const GameAssets& assets) {
    engine::Engine& engine = engine::Engine::Current();
    const LevelTuningResult read = ReadLevelTuning(LevelTuningPath());
    if (!read.error.empty()) engine::Log::Error(read.error + "; the level is built with the default ramps");
    const LevelTuning& tuning = read.tuning;
    RegisterEffectLooks(engine);

    engine::GameObject* root = engine::GameObject::Create(scene.Name());
    BuildLook(root->transform(), tuning.Sky(WorldOf(assets, scene.BuildIndex())));

    BuildCoinFlight();

    const engine::Template steadyWalker = CarrierTemplate(CarrierKind::SteadyWalker());
    engine::GameObject* rider = BuildUserRider(scene, steadyWalker, assets.outfit);
    // It waits, inactive, until the level controller seats it on the finished level.
    rider->SetActive(false);

    engine::GameObject* track = engine::GameObject::Create("Track");
    auto* surface = track->AddComponent<engine::NavMeshSurface>();
    surface->agentRadius = 0.4f;
    auto* generator = track->AddComponent<World::LevelGenerator>();
    generator->surface = surface;
    SetUpGenerator(*generator, tuning, scene.BuildIndex() == kTutorialLevelScene);

    auto* controller =
        engine::GameObject::Create("LevelController")->AddComponent<Controllers::LevelController>();
    controller->startingRideablePrefab = steadyWalker;
    engine::GameObject::Create("LevelProgressTracker")->AddComponent<World::LevelProgressTracker>();

    if (scene.BuildIndex() == kTutorialLevelScene) {
        // The lesson's second carrier walks a little ahead and to the side of the start: the release
        // step throws the rider forward and the last step seats her on it mid-air, where she comes down.
        engine::GameObject* second =
            engine::Instantiate(CarrierTemplate(CarrierKind::Heavy()), {1.5f, 0, 9}, glm::quat(1, 0, 0, 0));
        BuildTutorial(rider->GetComponent<Gameplay::Player>(), second->GetComponent<Gameplay::Rideable>());
    }
}

} // namespace Content
