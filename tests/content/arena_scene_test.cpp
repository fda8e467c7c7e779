// The test arena as the game plays it: a level of the track's own pieces, its carriers placed by hand
// once the track is built, one obstacle the carriers walk around, and the user's rider seated by the
// level controller.
#include "content/arena_scene.h"

#include "content/character_look.h"
#include "content/scene_list.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "world/level_generator.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Content::ArenaLayout;
using Content::TrackTemplates;

// Boots the game's own start-up path with the arena as its level, so the tests see what the level
// generator and level controller make of it, not scenery built by hand.
class ArenaSceneTest : public boot_ui_testing::BootUiFixture<testing_support::EngineFixture> {
protected:
    // Boots into the arena, as --arena does, and runs until its track is built.
    void SetUp() override {
        Kernel::SceneWrapper entry;
        entry.ix = Content::kArenaScene;
        entry.cycle = true;
        // Replaces the whole level list with this one entry, and has to happen before Boot for the
        // game to start in the arena.
        assets.levels = {entry};
        Boot(1);
        // The generator is looked up again every frame because it does not exist until the level
        // has loaded, and finding it is not enough: at least one tile must have been placed. The
        // wait gives up after 60 frames.
        ASSERT_TRUE(RunUntil(
            [this] {
                generator = engine::FindObjectOfType<World::LevelGenerator>();
                return generator && generator->TilesPlaced() > 0;
            },
            60));
        Step(); // the obstacle and the carriers come with the track's completion, at the frame's end
    }
    World::LevelGenerator* generator = nullptr;
};

// Checks the track in three ways: the pieces in order along z, the tagged obstacle and finish
// line, and the layers that rays from above meet.
TEST_F(ArenaSceneTest, TheTrackIsTheLevelsPiecesWithOneObstacleAndTheFinishLine) {
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < generator->transform().ChildCount(); ++i)
        pieces.push_back(&generator->transform().GetChild(i)->gameObject());
    // Sorting by z makes the checks independent of the order in which the generator created its
    // children.
    std::sort(pieces.begin(), pieces.end(),
              [](auto* a, auto* b) { return a->transform().Position().z < b->transform().Position().z; });
    // The number of tiles that fit between the start and the finish piece. Counting from 0, that
    // many tiles fill the indices before it, so the same number is the index of the finish piece.
    // The total adds that piece, the run-out tiles and the closing piece.
    const int tiles = static_cast<int>((ArenaLayout::kFinishPieceZ - ArenaLayout::kTrackStart) /
                                       TrackTemplates::kTileLength);
    ASSERT_EQ(static_cast<int>(pieces.size()), tiles + 1 + ArenaLayout::kRunOutTiles + 1);
    EXPECT_NEAR(pieces.front()->transform().Position().z, ArenaLayout::kTrackStart, 1e-4f);
    EXPECT_EQ(pieces[static_cast<size_t>(tiles)]->Name(), "LevelFinish");
    EXPECT_EQ(pieces.back()->Name(), "LevelEnd");

    const std::vector<engine::GameObject*> obstacles = Engine().FindGameObjectsWithTag("Obstacle");
    ASSERT_EQ(obstacles.size(), 1u) << "no obstacle by chance, only the arena's own";
    EXPECT_EQ(obstacles[0]->layer, engine::Layers::kObstacle);
    ASSERT_NE(Engine().FindWithTag("Finish"), nullptr);
    EXPECT_NEAR(Engine().FindWithTag("Finish")->transform().Position().z, ArenaLayout::kFinishLineZ, 1e-4f);

    struct Case {
        glm::vec3 from;
        int layer;
    };
    // The rays start at height 5 and reach 20 down, to height -15, so they can meet water below
    // the floor. At x = -4.6 there is still floor and at x = -6 there is water, which puts the
    // left edge between the two. The last ray starts above the obstacle wherever it stands.
    for (const Case& c :
         {Case{{0.f, 5.f, 20.f}, engine::Layers::kFloor}, Case{{-4.6f, 5.f, -9.f}, engine::Layers::kFloor},
          Case{{-6.f, 5.f, 20.f}, engine::Layers::kWater}, Case{{9.f, 5.f, 65.f}, engine::Layers::kWater},
          Case{obstacles[0]->transform().Position() + glm::vec3(0, 5, 0), engine::Layers::kObstacle}}) {
        const auto hit = engine::Physics::Raycast(c.from, {0.f, -1.f, 0.f}, 20.f);
        ASSERT_TRUE(hit.has_value()) << c.from.x << " " << c.from.z;
        EXPECT_EQ(hit->collider->gameObject().layer, c.layer) << c.from.x << " " << c.from.z;
    }
}

// The total is the eight carriers of the layout plus the one under the user's rider. The user's
// own ride is left out of the ridden count, so the 1 expected there is the carrier with another
// rider.
TEST_F(ArenaSceneTest, EightCarriersOneRiddenAndTheUsersRiderSeatedOnItsOwn) {
    int carriers = 0, ridden = 0;
    for (Gameplay::Rideable* carrier : Engine().FindObjectsOfType<Gameplay::Rideable>()) {
        ++carriers;
        if (carrier->Rider() && !carrier->Rider()->isUserControlled) ++ridden;
    }
    EXPECT_EQ(carriers, 8 + 1);
    EXPECT_EQ(ridden, 1);
    auto* user = engine::FindObjectOfType<Controllers::UserPlayerController>();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->startingRide, nullptr);
    const Gameplay::PlayerStateMachine& machine =
        *user->gameObject().GetComponent<Gameplay::Player>()->stateMachine;
    // Idle riding shows that she was seated at the start and is not still waiting for a ride.
    EXPECT_TRUE(machine.IsState(machine.ridingIdleState));
}

// Start and goal lie 2.5 before and behind the obstacle on its own x, so the straight line between
// them runs through its centre and the walker can arrive properly only by a detour.
TEST_F(ArenaSceneTest, ACarrierWalksTheNavigationMeshAroundTheObstacle) {
    engine::GameObject* obstacle = Engine().FindWithTag("Obstacle");
    const glm::vec3 at = obstacle->transform().Position();
    // Half the collider's width along world x, the least sideways distance at which the walker's
    // centre is outside the obstacle.
    const float halfWidth = obstacle->GetComponent<engine::BoxCollider>()->WorldBounds().extents.x;
    engine::GameObject* root = engine::GameObject::Create("Walker");
    root->transform().SetPosition(at - glm::vec3(0, 0, 2.5f));
    const Content::CarrierBody carrier =
        Content::BuildCarrierBody(*root, Content::CarrierLook::SteadyWalker());
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4.f;
    carrier.animator->SetTrigger("Run");
    Step();
    const glm::vec3 beyond = at + glm::vec3(0, 0, 2.5f);
    ASSERT_TRUE(agent->SetDestination(beyond));
    float closest = 1e9f;
    const bool arrived = RunUntil(
        [&] {
            const glm::vec3 p = root->transform().Position();
            // The sideways distance is sampled only within 0.5 of the obstacle's z. At the start
            // and the goal it is about 0 by design, and counting those frames would fail a correct
            // detour.
            if (std::abs(p.z - at.z) < 0.5f) closest = std::min(closest, std::abs(p.x - at.x));
            return glm::distance(p, beyond) < 0.6f;
        },
        600);
    // Both checks are needed: a walker that never set off would leave the closest distance at its
    // huge starting value and pass the second one alone.
    EXPECT_TRUE(arrived);
    EXPECT_GT(closest, halfWidth) << "passed through the obstacle";
}

} // namespace
