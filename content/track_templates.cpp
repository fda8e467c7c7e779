/*
 * Fills a given root object with the meshes, colliders, navigation sources and gameplay components
 * of one level piece or obstacle. Make and ObstacleTemplates wrap these builders in named
 * templates, and the tile's builder passes the obstacle list on to its spawn points. The tile and
 * the finish share the floor, kerb and water helpers, while the closing shore is built on its own.
 * Each obstacle starts from one helper that sets up its collider and the matching hole in the
 * navigation mesh, then adds its looks and sets its layer last.
 */
#include "content/track_templates.h"

#include "content/finish_arch.h"
#include "content/part_library.h"
#include "content/scenery_parts.h"
#include "content/water_props.h"
#include "content/world_dressing.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/ride_stop_spot.h"
#include "world/material_blink.h"
#include "world/obstacle_length_setter.h"
#include "world/obstacle_spawn.h"
#include "world/volume.h"

#include <cmath>
#include <memory>
#include <string>

namespace Content {

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Transform;

using namespace TrackPalette;

// The obstacles' own colours.
constexpr glm::vec4 kConeOrange{1.f, 0.52f, 0.1f, 1.f};
constexpr glm::vec4 kPoleYellow{1.f, 0.84f, 0.2f, 1.f};
constexpr glm::vec4 kLogBrown{0.86f, 0.52f, 0.26f, 1.f};
constexpr glm::vec4 kLogEnd{0.98f, 0.8f, 0.55f, 1.f};
constexpr glm::vec4 kHazardOn{1.f, 0.2f, 0.22f, 1.f};
constexpr glm::vec4 kHazardOff{0.4f, 0.06f, 0.1f, 1.f};

constexpr float kL = TrackTemplates::kTileLength;
constexpr float kW = TrackTemplates::kTrackWidth;
constexpr float kDepth = 1.f;       // the slab under its top at y = 0
constexpr float kWaterWidth = 60.f; // on each side
constexpr float kKerbLength = 2.f;
constexpr float kStopSpotSpacing = 1.8f;    // room for a carrier to stand and clap beside the next
constexpr float kIslandGrassDensity = 12.f; // blades per square metre
constexpr float kShoreGrassDensity = 10.f;

// A floor slab of `length` from the piece's start: static box, walkable source, sides and surf.
void AddFloor(GameObject& root, float length, const glm::vec4& color) {
    // The centre lies half the depth down and half the length ahead, so the top is at y = 0 and
    // the slab starts at z = 0. A length of 10 gives the centre (0, -0.5, 5).
    const glm::vec3 slab(kW, kDepth, length), center(0.f, -kDepth * 0.5f, length * 0.5f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(slab);
    box->SetCenter(center);
    // The walkable source takes the same box as the collider, so navigation and physics agree on
    // where the floor is. Change both together.
    root.AddComponent<engine::NavMeshSource>()->SetBox(center, slab);
    Transform& t = root.transform();
    AddMesh(t, "Slab", PartLibrary::Box(slab), PartLibrary::Lit(color), center);
    for (const float side : {-1.f, 1.f}) {
        // The panel is 0.06 thick and centred 0.03 past the edge, so its inner face meets the slab
        // at x = 5. At 0.98 of the depth its top is at -0.01, which keeps it out of the plane of
        // the floor's top.
        AddMesh(t, "Side", PartLibrary::Box({0.06f, kDepth * 0.98f, length}), PartLibrary::Lit(kTrackSide),
                {side * (kW * 0.5f + 0.03f), -kDepth * 0.5f, length * 0.5f});
        // Foam along the waterline, from x = 5 to 5.5. It is centred 0.03 above the water so that
        // the two flat surfaces do not share a plane.
        AddMesh(t, "Surf", PartLibrary::Box({0.5f, 0.02f, length}), PartLibrary::Unlit(kSurf),
                {side * (kW * 0.5f + 0.25f), TrackTemplates::kWaterLevel + 0.03f, length * 0.5f})
            ->castShadows = false;
    }
    // Both callers add the water after this, so the floor's layer cannot overwrite the water's
    // own.
    SetLayer(root, engine::Layers::kFloor);
}

void AddKerbs(Transform& t, float length) {
    const auto kerb = PartLibrary::RoundedBox({0.4f, 0.16f, kKerbLength}, 0.05f);
    // Only whole kerbs are laid: a length of 10 gives five a side, and a length of 11 would also
    // give five, with the last metre bare.
    const int kerbs = static_cast<int>(length / kKerbLength);
    // Each kerb covers x = 4.6 to 5, flush with the slab's edge, and y = -0.04 to 0.12, so its
    // underside is sunk in the floor.
    for (const float side : {-1.f, 1.f})
        for (int i = 0; i < kerbs; ++i)
            AddMesh(t, "Kerb", kerb, PartLibrary::Lit(i % 2 ? kWhite : kKerbCoral),
                    {side * (kW * 0.5f - 0.2f), 0.04f, kKerbLength * (i + 0.5f)});
}

// Water on both sides of a piece, `length` long: the surface and the body a falling rider lands in.
void AddWater(GameObject& root, float length) {
    const auto surface = engine::MeshFactory::Plane(kWaterWidth, length, 12, 2);
    for (const float side : {-1.f, 1.f}) {
        GameObject* water = GameObject::Create(side < 0 ? "Water Left" : "Water Right", &root.transform());
        // The centre is at x = (10 + 60) / 2 = 35, so the water runs from the track's edge at 5
        // out to 65.
        water->transform().SetLocalPosition(
            {side * (kW + kWaterWidth) * 0.5f, TrackTemplates::kWaterLevel, length * 0.5f});
        water->AddComponent<MeshRenderer>(surface, WaterMaterial())->castShadows = false;
        auto* collider = water->AddComponent<engine::BoxCollider>();
        collider->SetSize({kWaterWidth, 1.f, length});
        // The top of this box is 0.15 under the visible surface, at y = -0.5 in the piece, so a
        // falling body dips in before it touches.
        collider->SetCenter({0.f, -0.5f - 0.15f, 0.f});
        water->layer = engine::Layers::kWater;
    }
}

// Now and then a sandy island with round trees out in the water, for depth.
void MaybeAddIsland(GameObject& root) {
    if (engine::Random::Value() > 0.45f) return;
    const float side = engine::Random::Value() < 0.5f ? -1.f : 1.f;
    const float radius = engine::Random::Range(2.2f, 3.6f);
    GameObject* o = GameObject::Create("Island", &root.transform());
    // The widest shore is 3.6 * 1.12 = 4.03 in radius, so even at the nearest x of 10.5 it stays
    // beyond 6.4, clear of the track and its surf.
    o->transform().SetLocalPosition({side * engine::Random::Range(10.5f, 15.f), TrackTemplates::kWaterLevel,
                                     engine::Random::Range(2.f, 8.f)});
    Transform& t = o->transform();
    const auto sand = PartLibrary::Lit(kSand);
    // Half a unit tall and centred at 0.05, the sand has its top at 0.3, the height where the
    // grass and the trunks start. Keep the three in step.
    AddMesh(t, "Sand", PartLibrary::Cylinder(radius, 0.5f, 18), sand, {0.f, 0.05f, 0.f});
    AddMesh(t, "Shore", PartLibrary::Cylinder(radius * 1.12f, 0.3f, 18), sand, {0.f, -0.1f, 0.f});
    // Tufts over the sand's top, inside the round of the island.
    AddGrass(t, {0.f, 0.3f, 0.f}, glm::vec2(radius * 1.3f), kIslandGrassDensity);
    const auto canopy = engine::MeshFactory::Sphere(0.5f, 9, 6, engine::Shading::Flat);
    // The factor stays under 3 so that even a draw of exactly 1 truncates to 2: the count is one
    // to three, never four.
    const int trees = 1 + static_cast<int>(engine::Random::Value() * 2.99f);
    for (int i = 0; i < trees; ++i) {
        // Trees stand at 20, 140 and 260 degrees, so up to three are spread evenly and cannot land
        // on each other's spot.
        const float angle = glm::radians(120.f * static_cast<float>(i) + 20.f);
        const glm::vec3 at(std::cos(angle) * radius * 0.45f, 0.3f, std::sin(angle) * radius * 0.45f);
        const float height = 1.6f + 0.5f * static_cast<float>(i);
        AddMesh(t, "Trunk", PartLibrary::Cylinder(0.14f, height, 8), PartLibrary::Lit(kTrunk),
                at + glm::vec3(0.f, height * 0.5f, 0.f));
        AddMesh(t, "Crown", canopy, PartLibrary::Lit(i % 2 ? kLeaves : kLeavesLight),
                at + glm::vec3(0.f, height + 0.35f, 0.f))
            ->transform()
            .SetLocalScale({1.8f, 1.4f, 1.8f});
    }
}

void BuildTile(GameObject& root, const std::vector<engine::Template>& obstacles, bool dark) {
    // The floor goes first so that its collider is the first box on the root. The water's boxes
    // sit on child objects.
    AddFloor(root, kL, dark ? kTrackDark : kTrackLight);
    AddKerbs(root.transform(), kL);
    AddWater(root, kL);
    MaybeAddIsland(root);
    MaybeAddWaterProp(root.transform(), kL);
    // The bound must match the size of kSpawnX. The points are 3.2 apart and the widest obstacle
    // is 2.2, so neighbours at their built size leave a gap of 1, and the outer ones end at 4.3,
    // inside the kerbs.
    for (int i = 0; i < 3; ++i) {
        GameObject* point = GameObject::Create("ObstacleSpawn " + std::to_string(i + 1), &root.transform());
        point->transform().SetLocalPosition({TrackTemplates::kSpawnX[i], 0.f, kL * 0.5f});
        point->AddComponent<World::ObstacleSpawn>()->prefabs = obstacles;
    }
}

void BuildFinish(GameObject& root) {
    // Laid out like a tile, but with no spawn points, islands or water props, and always in the
    // light shade.
    AddFloor(root, kL, kTrackLight);
    AddKerbs(root.transform(), kL);
    AddWater(root, kL);
    GameObject* line = GameObject::Create("Finish", &root.transform());
    line->tag = "Finish";
    line->transform().SetLocalPosition({0.f, 0.f, TrackTemplates::kFinishLineZ});
    // The line's trigger: a box across the track, made when the finish is laid.
    auto* volume = line->AddComponent<World::Volume>();
    volume->Trigger = true;
    // The bounds are relative to the line object: the box stands on the floor, 3 high and as wide
    // as the track, from z = 1.5 to 2.5 of the piece.
    volume->bounds = engine::Bounds({0.f, 1.5f, 0.f}, {kW, 3.f, 1.f});

    AddFinishArch(line->transform(), kW);

    // Dozens of riderless carriers reach the line before the rider does, and one without a free spot
    // stands and claps on the line itself: a field of spots over the run-out keeps the line clear.
    for (int row = 0; row < TrackTemplates::kStopSpotRows; ++row)
        for (int column = 0; column < TrackTemplates::kStopSpotColumns; ++column) {
            // Numbers run along each row from 1: row 1, column 0 is spot 6, and the last is 50.
            const int number = row * TrackTemplates::kStopSpotColumns + column + 1;
            GameObject* spot = GameObject::Create("StopSpot " + std::to_string(number), &root.transform());
            // Taking off half the column span centres the row: five columns stand at -3.6, -1.8,
            // 0, 1.8 and 3.6.
            const float x = (column - (TrackTemplates::kStopSpotColumns - 1) * 0.5f) * kStopSpotSpacing;
            // Rows run from z = 6.5 to 22.7, but this piece's floor ends at 10. Only the first two
            // rows stand on it; the rest count on floor laid after the finish.
            spot->transform().SetLocalPosition(
                {x, 0.f, TrackTemplates::kStopSpotsZ + row * kStopSpotSpacing});
            spot->AddComponent<Gameplay::RideStopSpot>();
        }
}

// A sandy shore rising out of the water across the track, with a low wall and palms: the way ends.
void BuildEnd(GameObject& root) {
    // The top is at y = 0.1, just above the track, and the shore spans z = 0 to 8. This piece does
    // not use AddFloor, so its root gets no floor collider to read a length from.
    const glm::vec3 shore(kW + 24.f, 1.2f, 8.f), shoreCenter(0.f, -0.5f, 4.f);
    AddMesh(root.transform(), "Shore", PartLibrary::Box(shore), PartLibrary::Lit(kSand), shoreCenter);
    // Grass behind the wall, among the palms, up to the shore's far edge: three patches across, each
    // within the blades of one draw (they are drawn together anyway).
    const float third = shore.x / 3.f;
    // Each patch is 34 / 3 = 11.33 wide and 6 deep, about 680 blades at this density. They cover z
    // = 1.6 to 7.6, starting just behind the wall, which ends at 1.4.
    for (int i = -1; i <= 1; ++i)
        AddGrass(root.transform(), {third * static_cast<float>(i), shoreCenter.y + shore.y * 0.5f, 4.6f},
                 {third, 6.f}, kShoreGrassDensity);
    GameObject* wall = GameObject::Create("Wall", &root.transform());
    wall->transform().SetLocalPosition({0.f, 0.f, 1.f});
    // One unit wider than the track on each side, so the wall leaves no gap at the edges. The
    // collider and the stones share this size.
    const glm::vec3 size(kW + 2.f, 1.4f, 0.8f), center(0.f, 0.7f, 0.f);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    AddMesh(wall->transform(), "Stones", PartLibrary::RoundedBox(size, 0.25f), PartLibrary::Lit(kTrackSide),
            center);
    for (int i = 0; i < 6; ++i) {
        // Palms stand at x = -9, -5.4, -1.8, 1.8, 5.4 and 9, symmetric about the track, with
        // heights cycling through 2, 2.4 and 2.8 and every second one a unit further back.
        const float x = -9.f + 3.6f * static_cast<float>(i);
        const float height = 2.f + 0.4f * static_cast<float>(i % 3);
        // The trunks start at y = 0, a little below the sand's top at 0.1, so no gap shows under
        // them.
        AddMesh(root.transform(), "Trunk", PartLibrary::Cylinder(0.16f, height, 8), PartLibrary::Lit(kTrunk),
                {x, height * 0.5f, 4.5f + static_cast<float>(i % 2)});
        AddMesh(root.transform(), "Crown", engine::MeshFactory::Sphere(0.5f, 9, 6, engine::Shading::Flat),
                PartLibrary::Lit(i % 2 ? kLeaves : kLeavesLight),
                {x, height + 0.35f, 4.5f + static_cast<float>(i % 2)})
            ->transform()
            .SetLocalScale({2.f, 1.5f, 2.f});
    }
}

// The root of an obstacle: tag and layer "Obstacle", a static box and the same box carved out.
GameObject& ObstacleRoot(GameObject& root, const glm::vec3& size) {
    // The layer is left to each builder, which sets it once its parts are attached.
    root.tag = "Obstacle";
    const glm::vec3 center(0.f, size.y * 0.5f, 0.f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    auto* carve = root.AddComponent<engine::NavMeshObstacle>();
    // The hole matches the collider, so paths go around just the space that would block a rider.
    // The centre is at half the height because the box stands on y = 0.
    carve->center = center;
    carve->size = size;
    return root;
}

void BuildBarrier(GameObject& root) {
    const glm::vec3 size(2.2f, 1.1f, 0.6f);
    AddBarrierLook(ObstacleRoot(root, size).transform(), size);
    SetLayer(root, engine::Layers::kObstacle);
}

void BuildCones(GameObject& root) {
    // Wide enough for the bases below: the outer cones stand at 0.6 and their bases reach 0.3
    // further, which makes 0.9 a side.
    const glm::vec3 size(1.8f, 0.9f, 1.4f);
    Transform& t = ObstacleRoot(root, size).transform();
    const glm::vec3 at[] = {{-0.6f, 0.f, -0.4f}, {0.6f, 0.f, -0.4f}, {0.f, 0.f, 0.45f}};
    for (const glm::vec3& p : at) {
        AddMesh(t, "Base", PartLibrary::Box({0.6f, 0.08f, 0.6f}), PartLibrary::Lit(kDark),
                p + glm::vec3(0, 0.04f, 0));
        AddMesh(t, "Cone", PartLibrary::Cone(0.26f, 0.85f, 16), PartLibrary::Lit(kConeOrange, 0.2f),
                p + glm::vec3(0, 0.5f, 0));
        AddMesh(t, "Stripe", PartLibrary::Cylinder(0.17f, 0.1f, 16), PartLibrary::Lit(kWhite),
                p + glm::vec3(0, 0.55f, 0));
    }
    SetLayer(root, engine::Layers::kObstacle);
}

void BuildPoleBarrier(GameObject& root) {
    auto* setter = root.AddComponent<World::ObstacleLengthSetter>();
    // Both values describe one width: 0.9 to each side is a span of 1.8, and 0.9 times the
    // multiplier of 2 gives the same. The collider adds 0.4 to take in the posts.
    setter->capDistanceFromCenter = 0.9f;
    setter->poleScaleMultiplier = 2.f;
    const float span = setter->capDistanceFromCenter * 2.f;
    Transform& t = ObstacleRoot(root, {span + 0.4f, 1.2f, 0.4f}).transform();
    for (const int i : {0, 1}) {
        // Both posts are built at x = 0. The setter holds their transforms and the distance from
        // the centre where they belong.
        MeshRenderer* cap = AddMesh(t, i ? "Cap 2" : "Cap 1", PartLibrary::Cylinder(0.16f, 1.2f, 12),
                                    PartLibrary::Lit(kDark), {0.f, 0.6f, 0.f});
        (i ? setter->cap2 : setter->cap1) = &cap->transform();
        // A hazard light on each post, blinking in turn.
        MeshRenderer* light = AddMesh(cap->transform(), "Top", PartLibrary::Sphere(0.2f),
                                      PartLibrary::Unlit(kHazardOn), {0.f, 0.65f, 0.f});
        auto* blink = light->gameObject().AddComponent<World::MaterialBlink>();
        blink->OnColor = kHazardOn;
        blink->OffColor = kHazardOff;
        blink->OnDuration = blink->OffDuration = 0.4f;
        // The first light starts on and the second off; with equal durations they keep
        // alternating.
        blink->State = i == 0;
    }
    // A pole of unit length along x, stretched to the span by the setter.
    MeshRenderer* pole = AddMesh(t, "Pole", PartLibrary::Box({1.f, 0.18f, 0.18f}),
                                 PartLibrary::Lit(kPoleYellow, 0.2f), {0.f, 0.95f, 0.f});
    setter->pole = &pole->transform();
    // Must come after both caps, the pole and the two numbers are set, since it works from them.
    setter->Apply();
    SetLayer(root, engine::Layers::kObstacle);
}

void BuildLog(GameObject& root) {
    const float length = 2.2f, radius = 0.38f;
    Transform& t = ObstacleRoot(root, {length, radius * 2.f, radius * 2.f}).transform();
    GameObject* log = GameObject::Create("Log", &t);
    log->transform().SetLocalPosition({0.f, radius, 0.f});
    // The cylinder stands along its own y axis; this turn lays it along x. The object is raised by
    // the radius so that the log rests on the ground.
    log->transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    AddMesh(log->transform(), "Bark", PartLibrary::Cylinder(radius, length, 14), PartLibrary::Lit(kLogBrown),
            {});
    // The rings are children of the turned log, so its local y runs along the log. Each disc is
    // centred on an end and shows 0.02 past the bark.
    for (const float end : {-1.f, 1.f})
        AddMesh(log->transform(), "Ring", PartLibrary::Cylinder(radius * 0.85f, 0.04f, 14),
                PartLibrary::Lit(kLogEnd), {0.f, end * length * 0.5f, 0.f});
    // The chocks hang on the root, not on the turned log, so x is again the way across the track.
    for (const float side : {-1.f, 1.f})
        AddMesh(t, "Chock", PartLibrary::Box({0.25f, 0.18f, 0.9f}), PartLibrary::Lit(kDark),
                {side * length * 0.35f, 0.09f, 0.f});
    SetLayer(root, engine::Layers::kObstacle);
}

} // namespace

// Nothing is built here: each entry pairs a name with the function that fills a root.
std::vector<engine::Template> ObstacleTemplates() {
    return {{"Barrier", BuildBarrier},
            {"Cones", BuildCones},
            {"PoleBarrier", BuildPoleBarrier},
            {"Log", BuildLog}};
}

TrackTemplates TrackTemplates::Make() {
    TrackTemplates t;
    // Filled before the tile's template, whose lambda copies the list when it is created. Later
    // changes to `obstacles` do not reach the tile.
    t.obstacles = ObstacleTemplates();
    // Tiles laid one after another alternate two shades, which marks the speed.
    auto laid = std::make_shared<int>(0);
    // The counter is held by a shared pointer, so copies of this template go on with one count:
    // light, dark, light. Another call to Make starts again at light.
    t.tile = {"Tile", [obstacles = t.obstacles, laid](GameObject& root) {
                  BuildTile(root, obstacles, (*laid)++ % 2);
              }};
    t.finish = {"LevelFinish", BuildFinish};
    t.end = {"LevelEnd", BuildEnd};
    return t;
}

} // namespace Content
