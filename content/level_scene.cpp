#include "content/level_scene.h"

#include "content/carrier_templates.h"
#include "content/coin_target.h"
#include "content/effect_looks.h"
#include "content/gull_flock.h"
#include "content/level_look.h"
#include "content/level_tuning.h"
#include "content/rider_templates.h"
#include "content/track_templates.h"
#include "content/tutorial_ui.h"
#include "core/level_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "world/level_generator.h"
#include "world/level_progress_tracker.h"

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

// Above the right-hand side of the track, over the runners' heads; the gulls start 50 m beyond.
constexpr glm::vec3 kGullsAt{3.f, 5.f, 25.f};

int WorldOf(const GameAssets& assets, int buildIndex) {
    for (const Kernel::SceneWrapper& entry : assets.levels)
        if (entry.ix == buildIndex) return entry.world;
    return 0;
}

// The ramps of the tuning file over the level index; the tutorial's own short, sparse level.
void TuneGenerator(World::LevelGenerator& generator, const LevelTuning& tuning, bool tutorial) {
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

LevelParts BuildLevelParts(engine::Scene& scene, const WorldSky& sky, const engine::Template& startingCarrier,
                           const std::string& outfit) {
    RegisterEffectLooks(engine::Engine::Current());
    LevelParts parts;
    engine::GameObject* root = engine::GameObject::Create(scene.Name());
    parts.camera = BuildLevelLook(root->transform(), sky);
    AddGullFlock(root->transform(), kGullsAt);

    BuildCoinFlight();

    parts.rider = BuildUserRider(scene, startingCarrier, outfit);
    // It waits, inactive, until the level controller seats it on the finished level.
    parts.rider->SetActive(false);

    engine::GameObject* track = engine::GameObject::Create("Track");
    auto* surface = track->AddComponent<engine::NavMeshSurface>();
    surface->agentRadius = 0.4f;
    parts.generator = track->AddComponent<World::LevelGenerator>();
    World::LevelGenerator& generator = *parts.generator;
    generator.surface = surface;
    const TrackTemplates pieces = TrackTemplates::Make();
    generator.levelTilePrefab = pieces.tile;
    generator.levelFinishPrefab = pieces.finish;
    generator.levelEndPrefab = pieces.end;
    for (const CarrierKind& kind : CarrierKind::All())
        generator.rideablePrefabs.push_back(CarrierTemplate(kind));
    generator.playerPrefab = ComputerRiderTemplate();
    // Carriers keep clear of the kerbs; no obstacle near where the rider sets off.
    generator.levelWidth = TrackTemplates::kTrackWidth - 2.f;
    generator.noObstaclesRadius = 12.f;

    auto* controller =
        engine::GameObject::Create("LevelController")->AddComponent<Controllers::LevelController>();
    controller->startingRideablePrefab = startingCarrier;
    engine::GameObject::Create("LevelProgressTracker")->AddComponent<World::LevelProgressTracker>();
    return parts;
}

void BuildLevelScene(engine::Scene& scene, const GameAssets& assets) {
    const LevelTuningResult read = ReadLevelTuning(LevelTuningPath());
    if (!read.error.empty()) engine::Log::Error(read.error + "; the level is built with the default ramps");
    const LevelTuning& tuning = read.tuning;
    const LevelParts parts = BuildLevelParts(scene, tuning.Sky(WorldOf(assets, scene.BuildIndex())),
                                             CarrierTemplate(CarrierKind::SteadyWalker()), assets.outfit);
    TuneGenerator(*parts.generator, tuning, scene.BuildIndex() == kTutorialLevelScene);

    if (scene.BuildIndex() == kTutorialLevelScene) {
        // The lesson's second carrier walks a little ahead and to the side of the start: the release
        // step throws the rider forward and the last step seats her on it mid-air, where she comes down.
        engine::GameObject* second =
            engine::Instantiate(CarrierTemplate(CarrierKind::Heavy()), {1.5f, 0, 9}, glm::quat(1, 0, 0, 0));
        BuildTutorial(parts.rider->GetComponent<Gameplay::Player>(),
                      second->GetComponent<Gameplay::Rideable>());
    }
}

} // namespace Content
