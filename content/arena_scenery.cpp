/*
 * Builds a whole arena from code: track, water, barrier, finish, islands, light and camera.
 * BuildArenaScenery creates the root first, since each step hangs its objects under it and records
 * the important ones in the ArenaScenery passed along. The navigation mesh is built after all
 * steps, once the floor has registered its source. Sky, fog and ambient light go into the engine's
 * shared RenderSettings, so they are not confined to the objects under the root.
 */
#include "content/arena_scenery.h"

#include "content/finish_arch.h"
#include "content/part_library.h"
#include "content/scenery_parts.h"
#include "content/world_dressing.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "world/sky_setter.h"

#include <cmath>
#include <string>

namespace Content {

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Transform;

using namespace TrackPalette;

constexpr glm::vec4 kRock{0.7f, 0.68f, 0.8f, 1.f};
constexpr glm::vec4 kSkyHorizon{0.86f, 0.96f, 1.f, 1.f};
constexpr glm::vec4 kSkyTop{0.24f, 0.6f, 1.f, 1.f};

constexpr float kTileLength = 10.f;
constexpr float kTrackDepth = 1.f;  // the slab's thickness under its top at y = 0
constexpr float kWaterWidth = 60.f; // on each side
constexpr float kKerbLength = 2.f;

void BuildFloor(ArenaScenery& a) {
    const float length = ArenaScenery::kTrackEnd - ArenaScenery::kTrackStart;
    const float w = ArenaScenery::kTrackWidth;
    a.floor = GameObject::Create("Floor", &a.root->transform());
    a.floor->transform().SetPosition(
        {0.f, 0.f, (ArenaScenery::kTrackStart + ArenaScenery::kTrackEnd) * 0.5f});
    // A centre half the thickness down, -0.5, puts the top at y = 0 and the bottom at -1. The
    // collider and the navigation source share the box, so solid ground and walkable ground agree.
    const glm::vec3 slab(w, kTrackDepth, length), slabCenter(0.f, -kTrackDepth * 0.5f, 0.f);
    a.floorCollider = a.floor->AddComponent<engine::BoxCollider>();
    a.floorCollider->SetSize(slab);
    a.floorCollider->SetCenter(slabCenter);
    a.floorSource = a.floor->AddComponent<engine::NavMeshSource>();
    a.floorSource->SetBox(slabCenter, slab);

    // Tiles of two shades mark the speed; kerbs of coral and white line both edges.
    Transform& t = a.floor->transform();
    // For a length of 80 this gives 8 tiles with centres from -35 to 35 around the floor's middle.
    // The cast drops a remainder, so a length that is no multiple of 10 would leave the far end
    // without tiles.
    const int tiles = static_cast<int>(length / kTileLength);
    const auto tile = PartLibrary::Box({w, kTrackDepth, kTileLength});
    for (int i = 0; i < tiles; ++i)
        AddMesh(t, "Tile " + std::to_string(i + 1), tile, PartLibrary::Lit(i % 2 ? kTrackDark : kTrackLight),
                {0.f, -kTrackDepth * 0.5f, -length * 0.5f + kTileLength * (i + 0.5f)});
    // Kerbs are 0.4 wide and centred 0.2 inside the edge, which makes their outer side flush with
    // the slab.
    const auto kerb = PartLibrary::RoundedBox({0.4f, 0.16f, kKerbLength}, 0.05f);
    const int kerbs = static_cast<int>(length / kKerbLength);
    for (const float side : {-1.f, 1.f})
        for (int i = 0; i < kerbs; ++i)
            AddMesh(t, "Kerb", kerb, PartLibrary::Lit(i % 2 ? kWhite : kKerbCoral),
                    {side * (w * 0.5f - 0.2f), 0.04f, -length * 0.5f + kKerbLength * (i + 0.5f)});
    // The slab's sides, seen above the water, in a deeper shade.
    for (const float side : {-1.f, 1.f})
        AddMesh(t, "Side", PartLibrary::Box({0.06f, kTrackDepth * 0.98f, length}),
                PartLibrary::Lit(kTrackSide), {side * (w * 0.5f + 0.03f), -kTrackDepth * 0.5f, 0.f});
    // Surf where the water laps at the slab.
    for (const float side : {-1.f, 1.f})
        AddMesh(t, "Surf", PartLibrary::Box({0.5f, 0.02f, length + 0.5f}), PartLibrary::Unlit(kSurf),
                {side * (w * 0.5f + 0.25f), ArenaScenery::kWaterLevel + 0.03f, 0.f})
            ->castShadows = false;
    SetLayer(*a.floor, engine::Layers::kFloor);
}

void BuildWater(ArenaScenery& a) {
    const auto material = WaterMaterial();
    // The water reaches 60 past each end of the track as well as to the sides.
    const float length = ArenaScenery::kTrackEnd - ArenaScenery::kTrackStart + 2.f * kWaterWidth;
    const auto surface = engine::MeshFactory::Plane(kWaterWidth, length, 12, 24);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        GameObject* water = GameObject::Create(i == 0 ? "Water Left" : "Water Right", &a.root->transform());
        // The centre lies half the track plus half the water from the middle, so the inner edge
        // meets the slab at kTrackWidth / 2.
        water->transform().SetPosition({side * (ArenaScenery::kTrackWidth + kWaterWidth) * 0.5f,
                                        ArenaScenery::kWaterLevel,
                                        (ArenaScenery::kTrackStart + ArenaScenery::kTrackEnd) * 0.5f});
        auto* renderer = water->AddComponent<MeshRenderer>(surface, material);
        renderer->castShadows = false;
        // The body of water below the surface: what a falling rider lands in.
        auto* collider = water->AddComponent<engine::BoxCollider>();
        collider->SetSize({kWaterWidth, 1.f, length});
        // Relative to the surface the box spans -0.15 to -1.15, so a body sinks a little before it
        // touches.
        collider->SetCenter({0.f, -0.5f - 0.15f, 0.f});
        water->layer = engine::Layers::kWater;
        a.water[i] = water;
        a.waterColliders[i] = collider;
    }
}

void BuildObstacle(ArenaScenery& a) {
    const glm::vec3 size(3.f, 1.1f, 0.6f);
    a.obstacle = GameObject::Create("Obstacle", &a.root->transform());
    a.obstacle->tag = "Obstacle";
    // At x = -2 the 3 wide barrier covers -3.5 to -0.5, and the track to the right of that stays
    // open.
    a.obstacle->transform().SetPosition({-2.f, 0.f, 30.f});
    // Half the height up, 0.55, so the barrier stands on the floor. Collider and carving use the
    // same box; if they differed, paths could lead through solid parts or round empty space.
    const glm::vec3 center(0.f, size.y * 0.5f, 0.f);
    a.obstacleCollider = a.obstacle->AddComponent<engine::BoxCollider>();
    a.obstacleCollider->SetSize(size);
    a.obstacleCollider->SetCenter(center);
    a.obstacleCarve = a.obstacle->AddComponent<engine::NavMeshObstacle>();
    a.obstacleCarve->center = center;
    a.obstacleCarve->size = size;
    AddBarrierLook(a.obstacle->transform(), size);
    SetLayer(*a.obstacle, engine::Layers::kObstacle);
}

void BuildFinish(ArenaScenery& a) {
    const float w = ArenaScenery::kTrackWidth;
    a.finish = GameObject::Create("Finish", &a.root->transform());
    a.finish->tag = "Finish";
    a.finish->transform().SetPosition({0.f, 0.f, ArenaScenery::kFinishZ});
    a.finishTrigger = a.finish->AddComponent<engine::BoxCollider>();
    // A trigger detects the rider without stopping it; the box reaches from the floor to 3 high
    // and 0.5 before and behind kFinishZ.
    a.finishTrigger->SetTrigger(true);
    a.finishTrigger->SetSize({w, 3.f, 1.f});
    a.finishTrigger->SetCenter({0.f, 1.5f, 0.f});

    AddFinishArch(a.finish->transform(), w);

    for (int i = 0; i < 3; ++i) {
        GameObject* spot = GameObject::Create("StopSpot " + std::to_string(i + 1), &a.root->transform());
        // Three places side by side at x = -3, 0 and 3, past the finish.
        spot->transform().SetPosition({-3.f + 3.f * i, 0.f, ArenaScenery::kFinishZ + 4.5f});
        a.stopSpots[i] = &spot->transform();
    }
}

// Small sandy islands with round trees and rocks out in the water on both sides, for depth.
void BuildIslands(ArenaScenery& a) {
    struct Island {
        float x, z, radius;
        int trees;
    };
    // These are plain numbers that do not follow kTrackWidth. The shore closest to the track
    // belongs to the island at x = -10.5: 10.5 - 2.4 * 1.12 leaves about 7.8, so a track with a
    // greater half-width would run into it.
    constexpr Island kIslands[] = {{-11.f, 6.f, 2.6f, 2},  {12.5f, 14.f, 3.2f, 3},  {-14.f, 27.f, 3.6f, 3},
                                   {10.5f, 36.f, 2.2f, 1}, {-10.5f, 47.f, 2.4f, 2}, {13.f, 56.f, 3.4f, 3},
                                   {-13.f, 68.f, 3.f, 2},  {15.f, 76.f, 2.6f, 1}};
    const auto rock = engine::MeshFactory::Sphere(0.5f, 7, 5, engine::Shading::Flat);
    const auto canopy = engine::MeshFactory::Sphere(0.5f, 9, 6, engine::Shading::Flat);
    const auto sandMaterial = PartLibrary::Lit(kSand);
    const auto rockMaterial = PartLibrary::Lit(kRock);
    const auto trunkMaterial = PartLibrary::Lit(kTrunk);
    // Counts trees across all islands and is not reset, so angle, height and shade go on varying
    // from one island to the next.
    int n = 0;
    for (const Island& island : kIslands) {
        GameObject* o = GameObject::Create("Island", &a.root->transform());
        o->transform().SetPosition({island.x, ArenaScenery::kWaterLevel, island.z});
        Transform& t = o->transform();
        // Sand 0.5 high around 0.05 has its top at 0.3, the height where grass and trunks start;
        // the wider shore tops out at 0.05, just above the water.
        AddMesh(t, "Sand", PartLibrary::Cylinder(island.radius, 0.5f, 18), sandMaterial, {0.f, 0.05f, 0.f});
        AddMesh(t, "Shore", PartLibrary::Cylinder(island.radius * 1.12f, 0.3f, 18), sandMaterial,
                {0.f, -0.1f, 0.f});
        AddGrass(t, {0.f, 0.3f, 0.f}, glm::vec2(island.radius * 1.3f), 12.f);
        for (int i = 0; i < island.trees; ++i, ++n) {
            // Trees 0, 1 and 2 stand at 20, 90 and 160 degrees, with heights of 1.6, 2.1 and 2.6.
            const float angle = glm::radians(70.f * static_cast<float>(n) + 20.f);
            const glm::vec3 at(std::cos(angle) * island.radius * 0.45f, 0.3f,
                               std::sin(angle) * island.radius * 0.45f);
            const float height = 1.6f + 0.5f * static_cast<float>(n % 3);
            AddMesh(t, "Trunk", PartLibrary::Cylinder(0.14f, height, 8), trunkMaterial,
                    at + glm::vec3(0.f, height * 0.5f, 0.f));
            MeshRenderer* crown =
                AddMesh(t, "Crown", canopy, PartLibrary::Lit(n % 2 ? kLeaves : kLeavesLight),
                        at + glm::vec3(0.f, height + 0.35f, 0.f));
            crown->transform().SetLocalScale(glm::vec3(1.7f + 0.2f * static_cast<float>(n % 2), 1.4f, 1.7f));
        }
        MeshRenderer* stone =
            AddMesh(t, "Rock", rock, rockMaterial, {-island.radius * 0.55f, 0.35f, -island.radius * 0.35f});
        stone->transform().SetLocalScale({1.1f, 0.7f, 0.9f});
        // n has already moved past this island's trees: 2 gives 70 degrees on the first island, 5
        // gives 175 on the second.
        stone->transform().SetLocalEulerAngles({0.f, 35.f * static_cast<float>(n), 0.f});
    }
}

void BuildLook(ArenaScenery& a) {
    engine::RenderSettings& settings = engine::Engine::Current().Service<engine::RenderSettings>();
    World::SkySetter* sky = AddSky(a.root->transform(), kSkyHorizon, kSkyTop);
    a.sky = sky->SkyCacheMat;
    // Set at once too, so that the arena shows its sky from its first picture on.
    sky->SkyCacheMat->SetColor("_Color1", kSkyHorizon);
    sky->SkyCacheMat->SetColor("_Color2", kSkyTop);
    settings.skybox = a.sky;
    settings.ambientLight = kAmbientLight;
    settings.ambientIntensity = 1.f;
    settings.reflectionIntensity = 0.25f;
    settings.fog = true;
    settings.fogColor = {0.8f, 0.92f, 1.f, 1.f};
    // Fog thickens from 35 and is full at 140, well inside the camera's far clip of 300, so
    // objects fade out before they are cut off.
    settings.fogStartDistance = 35.f;
    settings.fogEndDistance = 140.f;

    GameObject* sun = GameObject::Create("Sun", &a.root->transform());
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    a.sun = sun->AddComponent<engine::Light>();
    a.sun->color = {1.f, 0.96f, 0.88f, 1.f};
    a.sun->intensity = 0.95f;
    a.sun->shadowStrength = 0.45f;
    a.sun->shadowDistance = 45.f;
}

void BuildCamera(ArenaScenery& a) {
    a.mainCamera = GameObject::Create("Main Camera", &a.root->transform());
    a.mainCamera->tag = "MainCamera";
    a.mainCamera->transform().SetPosition({0.f, 5.5f, -4.5f});
    // LookAt turns the camera from where it stands, so the position comes first. A drop of 4.5
    // over 10.5 forward tilts it down by about 23 degrees.
    a.mainCamera->transform().LookAt({0.f, 1.f, 6.f});
    a.camera = a.mainCamera->AddComponent<engine::Camera>();
    a.camera->fieldOfView = 60.f;
    a.camera->farClip = 300.f;
    a.camera->backgroundColor = kSkyHorizon;
    a.cameraBrain = a.mainCamera->AddComponent<engine::CameraBrain>();
}

} // namespace

ArenaScenery BuildArenaScenery(engine::Scene& scene) {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    engine::Scene* previous = scenes.GetActiveScene();
    // New objects go to the creation scene, so the target is made active while building, unless it
    // already receives them. switched is true only when the change succeeded.
    const bool switched = scenes.CreationScene() != &scene && scenes.SetActiveScene(&scene);

    ArenaScenery a;
    a.root = GameObject::Create("Arena");
    a.navMesh = a.root->AddComponent<engine::NavMeshSurface>();
    a.navMesh->agentRadius = 0.4f;
    BuildFloor(a);
    BuildWater(a);
    BuildObstacle(a);
    BuildFinish(a);
    BuildIslands(a);
    BuildLook(a);
    BuildCamera(a);
    // Agent radius and floor source must be in place by now, as the build works from them.
    a.navMesh->BuildNavMesh();

    // Gives back the scene that was active before; if there was none, the new scene stays active.
    if (switched && previous) scenes.SetActiveScene(previous);
    return a;
}

} // namespace Content
