/*
 * Checks that obstacles cut holes into the built mesh and that agents replan around them. An
 * obstacle's state is picked up when a frame runs, so tests change it, call Step() and then probe
 * with SamplePosition, whose empty result means there is no mesh within the given radius. Moving,
 * lifting or disabling an obstacle gives the ground back, and one that carves only when stationary
 * must first rest for its set time.
 */
#include "engine/core/transform.h"
#include "tests/engine/navigation/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::NavMeshPathStatus;
using testing_support::NavigationFixture;

class NavMeshObstacleTest : public NavigationFixture {
protected:
    void SetUp() override {
        AddFloor(10.f, 40.f);
        ASSERT_TRUE(Surface().BuildNavMesh());
    }
};

TEST_F(NavMeshObstacleTest, WallObstacleBlocksUntilSwitchedOff) {
    // At 12 m the wall is wider than the 10 m floor, so there is no way round. Its near face is at
    // z = 19.5, where the agent has to stop.
    engine::NavMeshObstacle* wall = AddObstacle({0.f, 1.f, 20.f}, {12.f, 2.f, 1.f});
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    const glm::vec3 target(0.f, 0.f, 35.f);
    ASSERT_TRUE(agent->SetDestination(target));
    ASSERT_TRUE(RunUntilArrived(*agent));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(agent->transform().Position().z, 19.5f);

    // The destination is not set again: the agent keeps it and finds the full path itself once the
    // hole closes.
    wall->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return Flat(agent->transform().Position(), target) < 0.1f; }, 1200));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, AgentsSteerAroundAnObstacle) {
    AddObstacle({-1.f, 1.f, 20.f}, {3.f, 2.f, 1.f});
    engine::NavMeshAgent* agent = AddAgent({-1.f, 0.f, 5.f});
    const glm::vec3 target(-1.f, 0.f, 35.f);
    ASSERT_TRUE(agent->SetDestination(target));
    float closest = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 p = agent->transform().Position();
            // Sideways distance counts just while the agent passes the box, from z = 19.5 to 20.5.
            // Before and after that it may be right on the line x = -1.
            if (p.z > 19.5f && p.z < 20.5f) closest = std::min(closest, std::abs(p.x + 1.f));
            return Flat(p, target) < 0.1f;
        },
        1200));
    // Half the box's width is 1.5 m, and the agent's body needs its radius on top of that.
    EXPECT_GT(closest, 1.5f + agent->radius - 0.1f);
}

TEST_F(NavMeshObstacleTest, MovingObstacleTakesItsHoleAlong) {
    engine::NavMeshObstacle* block = AddObstacle({-3.f, 1.f, 10.f}, {2.f, 2.f, 2.f});
    Step();
    // The hole reaches at least 1 m from its centre, so a 0.3 m search from there finds no mesh.
    EXPECT_FALSE(World().SamplePosition({-3.f, 0.f, 10.f}, 0.3f).has_value());
    block->transform().SetPosition({3.f, 1.f, 30.f});
    Step();
    EXPECT_TRUE(World().SamplePosition({-3.f, 0.f, 10.f}, 0.3f).has_value());
    EXPECT_FALSE(World().SamplePosition({3.f, 0.f, 30.f}, 0.3f).has_value());
    // Moves below the threshold leave the carve where it is.
    block->transform().SetPosition({3.05f, 1.f, 30.f});
    // The move was 0.05 m, half the threshold. Setting the threshold after the move still counts,
    // because the obstacle is looked at in the next Step().
    block->moveThreshold = 0.1f;
    Step();
    EXPECT_FALSE(World().SamplePosition({3.f, 0.f, 30.f}, 0.3f).has_value());
}

TEST_F(NavMeshObstacleTest, ObstacleAboveTheGroundLeavesTheMeshWhole) {
    // Centred at y = 3 and 2 m high, the box has its underside at 2 m; at y = 1 it touches the
    // ground.
    engine::NavMeshObstacle* block = AddObstacle({0.f, 3.f, 20.f}, {2.f, 2.f, 2.f});
    Step();
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
    // Lowered to stand on the ground it cuts; lifted again it gives the ground back.
    block->transform().SetPosition({0.f, 1.f, 20.f});
    Step();
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
    block->transform().SetPosition({0.f, 3.f, 20.f});
    Step();
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
}

TEST_F(NavMeshObstacleTest, CapsuleCarvesARoundHole) {
    engine::NavMeshObstacle* post = AddObstacle({0.f, 1.f, 20.f}, {1.f, 1.f, 1.f});
    post->shape = engine::NavMeshObstacle::Shape::Capsule;
    post->radius = 1.f;
    post->height = 2.f;
    Step();
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
    // On the capsule's rim even a 0.2 m search fails, so the hole reaches beyond the 1 m radius;
    // at 2.5 m the ground is whole.
    EXPECT_FALSE(World().SamplePosition({1.f, 0.f, 20.f}, 0.2f).has_value());
    EXPECT_TRUE(World().SamplePosition({2.5f, 0.f, 20.f}, 0.2f).has_value());
    post->SetEnabled(false);
    Step();
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
}

TEST_F(NavMeshObstacleTest, ObstaclesPresentAtBuildAreCarvedAtOnce) {
    AddObstacle({0.f, 1.f, 20.f}, {2.f, 2.f, 2.f});
    // No Step() follows, so the build itself has to carve the obstacles it finds.
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 20.f}, 0.3f).has_value());
}

TEST_F(NavMeshObstacleTest, StationaryOnlyObstacleCarvesOnceItHasStoodStill) {
    engine::NavMeshObstacle* rider = AddObstacle({0.f, 1.f, 10.f}, {1.f, 2.f, 1.f});
    rider->carveOnlyStationary = true;
    rider->timeToStationary = 0.5f;
    const auto carved = [&](float z) { return !World().SamplePosition({0.f, 0.f, z}, 0.3f).has_value(); };
    // Moving a little every frame, as in flight: it never opens a hole anywhere along its way.
    for (int frame = 0; frame < 60; ++frame) {
        // The steps of 0.2 m keep restarting the wait for standing still; the last one ends at z =
        // 21.8.
        rider->transform().SetPosition({0.f, 1.f, 10.f + 0.2f * static_cast<float>(frame)});
        Step();
        ASSERT_FALSE(carved(rider->transform().Position().z)) << "frame " << frame;
    }
    EXPECT_FALSE(carved(10.f));
    // Standing still: the hole opens only after half a second.
    Step(20);
    EXPECT_FALSE(carved(rider->transform().Position().z)) << "a third of a second is not yet stationary";
    // 35 still frames in all, about 0.58 s, which is past the 0.5 s wait.
    Step(15);
    const float restZ = rider->transform().Position().z;
    EXPECT_TRUE(carved(restZ));
    // Moving off closes it again at once.
    rider->transform().SetPosition({0.f, 1.f, restZ + 5.f});
    Step();
    EXPECT_FALSE(carved(restZ));
    // The new place is not carved yet, since the wait starts over after a move.
    EXPECT_FALSE(carved(restZ + 5.f));
}

} // namespace
