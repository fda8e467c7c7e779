/*
 * Each chosen tile gets one floating prop, drawn at random from two kinds and placed to one side
 * of the track. MaybeAddWaterProp makes the random choices and passes the spot to a builder. Both
 * builders start from Afloat, which makes the bobbing root object, and hang their meshes and other
 * behaviours under it. Nothing is kept between calls: what is built belongs to the tile's
 * hierarchy.
 */
#include "content/water_props.h"

#include "content/part_library.h"
#include "content/scenery_parts.h"
#include "content/track_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "world/material_blink.h"
#include "world/material_color.h"
#include "world/random_color.h"
#include "world/rotate.h"
#include "world/water_bob.h"

namespace Content {

namespace {

using namespace TrackPalette;

constexpr float kPropChance = 0.5f;
constexpr glm::vec4 kLampOn{1.f, 0.95f, 0.45f, 1.f};
constexpr glm::vec4 kLampOff{0.45f, 0.3f, 0.15f, 1.f};

// The bob sits on the root, so whatever a builder parents to it rises and falls as one. `at` is in
// the tile's space.
engine::GameObject& Afloat(engine::Transform& tile, const char* name, const glm::vec3& at) {
    engine::GameObject* prop = engine::GameObject::Create(name, &tile);
    prop->transform().SetLocalPosition(at);
    auto* bob = prop->AddComponent<World::WaterBob>();
    bob->height = 0.08f;
    bob->period = 2.2f;
    return *prop;
}

// A float in one of the level's colours, a white band and a lamp that blinks.
void AddBuoy(engine::Transform& tile, const glm::vec3& at) {
    engine::Transform& t = Afloat(tile, "Buoy", at).transform();
    engine::MeshRenderer* body =
        AddMesh(t, "Float", PartLibrary::Cylinder(0.32f, 0.5f, 16), PartLibrary::Lit(kWhite), {});
    body->gameObject().AddComponent<World::RandomColor>()->Colors = {
        kKerbCoral, {1.f, 0.62f, 0.15f, 1.f}, {0.3f, 0.55f, 1.f, 1.f}};
    // Slightly wider than the float's 0.32, so the band shows outside it instead of being buried.
    AddMesh(t, "Band", PartLibrary::Cylinder(0.335f, 0.12f, 16), PartLibrary::Lit(kWhite), {0.f, 0.1f, 0.f});
    AddMesh(t, "Post", PartLibrary::Cylinder(0.05f, 0.5f, 8), PartLibrary::Lit(kDark), {0.f, 0.5f, 0.f});
    engine::MeshRenderer* lamp =
        AddMesh(t, "Lamp", PartLibrary::Sphere(0.11f), PartLibrary::Unlit(kLampOn), {0.f, 0.8f, 0.f});
    auto* blink = lamp->gameObject().AddComponent<World::MaterialBlink>();
    blink->OnColor = kLampOn;
    blink->OffColor = kLampOff;
    blink->OnDuration = blink->OffDuration = 0.6f;
}

void AddBeachBall(engine::Transform& tile, const glm::vec3& at) {
    engine::GameObject& prop = Afloat(tile, "BeachBall", at);
    // A child of its own, so the spin turns the skin and stripe together while the bobbing root
    // stays upright.
    engine::GameObject* ball = engine::GameObject::Create("Ball", &prop.transform());
    ball->transform().SetLocalPosition({0.f, 0.2f, 0.f});
    ball->AddComponent<World::Rotate>()->Speed = {0.f, 60.f, 25.f};
    engine::MeshRenderer* skin =
        AddMesh(ball->transform(), "Skin", PartLibrary::Sphere(0.3f), PartLibrary::Lit(kWhite), {});
    skin->gameObject().AddComponent<World::MaterialColor>()->Color = {1.f, 0.85f, 0.2f, 1.f};
    AddMesh(ball->transform(), "Stripe", PartLibrary::Cylinder(0.305f, 0.16f, 16),
            PartLibrary::Lit(kKerbCoral), {});
}

} // namespace

void MaybeAddWaterProp(engine::Transform& tile, float length) {
    if (engine::Random::Value() > kPropChance) return;
    const float side = engine::Random::Value() < 0.5f ? -1.f : 1.f;
    const glm::vec3 at(side * engine::Random::Range(6.2f, 8.5f), TrackTemplates::kWaterLevel - 0.1f,
                       engine::Random::Range(1.f, length - 1.f));
    // With even draws, half the tiles pass the first test and 0.6 of those get a buoy: about 30 in
    // 100 tiles have a buoy and 20 a ball.
    if (engine::Random::Value() < 0.6f)
        AddBuoy(tile, at);
    else
        AddBeachBall(tile, at);
}

} // namespace Content
