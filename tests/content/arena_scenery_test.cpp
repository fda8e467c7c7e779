/*
 * Builds the arena scenery straight into a bare scene, with no game booted, and checks that it is
 * fit to play on. The builder returns a struct of pointers into that scene, which the tests share
 * through the fixture. The first test reads layers, tags and placement from those pointers; the
 * others ignore most of them and question the physics and navigation worlds instead, with rays
 * from above and a carrier walking past the obstacle.
 */
#include "content/arena_scenery.h"

#include "content/character_look.h"
#include "engine/animation/animator.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using Content::ArenaScenery;

namespace {

class ArenaSceneryTest : public testing_support::EngineFixture {
protected:
    // The scene has to exist first, as the builder fills the one it is given. The pointers in the
    // returned struct lead to objects of that scene and are good for as long as it lives.
    void SetUp() override {
        scene_ = Engine().Scenes().CreateScene("Arena");
        arena_ = Content::BuildArenaScenery(*scene_);
    }
    Scene* scene_ = nullptr;
    ArenaScenery arena_;
};

// Other code finds these objects by layer, tag or name, so a changed string or layer here breaks
// lookups and not just looks.
TEST_F(ArenaSceneryTest, ObjectsCarryTheirLayersTagsAndColliders) {
    EXPECT_EQ(arena_.root->GetScene(), scene_);
    EXPECT_EQ(arena_.floor->layer, Layers::kFloor);
    // Searches the parents too: a body anywhere above the floor would take its collider along as
    // part of a moving object.
    EXPECT_EQ(arena_.floor->GetComponentInParent<Rigidbody>(), nullptr);
    EXPECT_FALSE(arena_.floorCollider->IsTrigger());
    EXPECT_EQ(arena_.floorSource->area, NavMeshArea::Walkable);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(arena_.water[i]->layer, Layers::kWater);
        // The top of the water's collider stays below the water level, so a falling object dips
        // under the surface before it touches the collider.
        EXPECT_LT(arena_.waterColliders[i]->WorldBounds().Max().y, ArenaScenery::kWaterLevel);
    }
    EXPECT_EQ(arena_.obstacle->tag, "Obstacle");
    EXPECT_EQ(arena_.obstacle->layer, Layers::kObstacle);
    EXPECT_NE(arena_.obstacleCarve, nullptr);
    EXPECT_EQ(arena_.finish->tag, "Finish");
    EXPECT_TRUE(arena_.finishTrigger->IsTrigger());
    EXPECT_NEAR(arena_.finish->transform().Position().z, ArenaScenery::kFinishZ, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        // Names count from 1 while the array counts from 0: stopSpots[0] is "StopSpot 1". All
        // three must lie more than 1 beyond the finish line and still before the end of the track.
        EXPECT_EQ(arena_.stopSpots[i]->gameObject().Name(), "StopSpot " + std::to_string(i + 1));
        EXPECT_GT(arena_.stopSpots[i]->Position().z, ArenaScenery::kFinishZ + 1.f);
        EXPECT_LT(arena_.stopSpots[i]->Position().z, ArenaScenery::kTrackEnd);
    }
    EXPECT_EQ(arena_.mainCamera->tag, "MainCamera");
    // The main camera is looked up globally, so this also shows that no other camera has taken
    // that place.
    EXPECT_EQ(Camera::Main(), arena_.camera);
    EXPECT_NE(arena_.cameraBrain, nullptr);
    EXPECT_EQ(Engine().Service<RenderSettings>().skybox, arena_.sky);
}

TEST_F(ArenaSceneryTest, RaysDownFindTheFloorOnTheTrackAndWaterBesideIt) {
    Step(2);
    struct Case {
        glm::vec3 from;
        int layer;
    };
    // The points are fixed numbers, so moving the track or the obstacle means changing them here.
    // The last ray comes down at x = -2, z = 30, the spot the walking test below has to get
    // around.
    for (const Case& c : {Case{{0.f, 5.f, 20.f}, Layers::kFloor}, Case{{-4.6f, 5.f, -9.f}, Layers::kFloor},
                          Case{{-6.f, 5.f, 20.f}, Layers::kWater}, Case{{9.f, 5.f, 65.f}, Layers::kWater},
                          Case{{-2.f, 5.f, 30.f}, Layers::kObstacle}}) {
        const auto hit = Physics::Raycast(c.from, {0.f, -1.f, 0.f}, 20.f);
        ASSERT_TRUE(hit.has_value()) << c.from.x << " " << c.from.z;
        EXPECT_EQ(hit->collider->gameObject().layer, c.layer) << c.from.x << " " << c.from.z;
    }
}

TEST_F(ArenaSceneryTest, CarrierWalksTheNavMeshAroundTheObstacle) {
    // No frame has been stepped by this fixture yet, so the mesh must be ready as soon as the
    // scenery is built. Without it the agent would have no path to follow.
    ASSERT_TRUE(Engine().Service<NavigationWorld>().HasNavMesh());
    GameObject* root = GameObject::Create("Carrier");
    // Starts 2.5 before the obstacle's centre at z = 30 and heads for 2.5 behind it on the same x,
    // so the direct way is blocked.
    root->transform().SetPosition({-2.f, 0.f, 27.5f});
    const Content::CarrierBody carrier =
        Content::BuildCarrierBody(*root, Content::CarrierLook::SteadyWalker());
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = 4.f;
    carrier.animator->SetTrigger("Run");
    Step();
    const glm::vec3 beyond(-2.f, 0.f, 32.5f);
    ASSERT_TRUE(agent->SetDestination(beyond));
    float closest = 1e9f;
    const bool arrived = RunUntil(
        [&] {
            const glm::vec3 p = root->transform().Position();
            // Adding 2 measures the distance from the line x = -2: at x = -0.2 it is 1.8, which
            // passes the 1.5 asked for below. Frames further than 0.5 from z = 30 are skipped,
            // because the walk starts and ends on that line.
            if (std::abs(p.z - 30.f) < 0.5f) closest = std::min(closest, std::abs(p.x + 2.f));
            return glm::distance(p, beyond) < 0.6f;
        },
        600);
    // Arrival must hold too, since a carrier that never came level with the obstacle would leave
    // the closest distance at 1e9.
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, 1.5f) << "passed through the obstacle";
}

} // namespace
