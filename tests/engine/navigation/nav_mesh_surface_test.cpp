/*
 * Builds nav meshes from small hand-laid scenes and checks them by sampling points and by letting
 * agents walk. Each test lays boxes or triangles under the fixture's surface, builds in one call
 * or through the Begin/Finish pair, then asks the navigation world what is walkable. Agents get a
 * destination and are stepped until a condition holds or the frame budget runs out. AddFloor puts
 * the top of the ground at y = 0 and starts it at z = 0, so the expected positions are worked out
 * from there.
 */
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tests/engine/navigation/navigation_fixture.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::NavMeshArea;
using engine::NavMeshPathStatus;
using testing_support::NavigationFixture;

using NavMeshSurfaceTest = NavigationFixture;

TEST_F(NavMeshSurfaceTest, BuildsOnlyOverWalkableGround) {
    AddFloor(10.f, 40.f);
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 20.f}, 0.5f).has_value());
    // The floor spans x = -5 to 5 and z = 0 to 40, so this point is 0.7 from two edges at once.
    // The small reach of 0.1 makes the mesh itself come that close to the corner.
    EXPECT_TRUE(World().SamplePosition({4.3f, 0.f, 0.7f}, 0.1f).has_value());
    // Agents keep a radius clear of the edges.
    EXPECT_FALSE(World().SamplePosition({4.8f, 0.f, 20.f}, 0.1f).has_value());
    // 5 m past the end of the floor, well beyond the 2 m reach.
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 45.f}, 2.f).has_value());
}

TEST_F(NavMeshSurfaceTest, TriangleSourcesAndSlopesFollowTheSettings) {
    // A flat quad given as triangles, and a 30 degree ramp wound the other way.
    engine::NavMeshSource* flat = AddBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    // By the right-hand rule these triangles face down while the ramp's face up. Both have to
    // count as ground, so the winding must not decide what is walkable.
    flat->SetTriangles({{-5, 0, 0}, {5, 0, 0}, {5, 0, 10}, {-5, 0, 10}}, {0, 1, 2, 0, 2, 3});
    engine::NavMeshSource* ramp = AddBox({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    // About 5.77 m up over 10 m along z, which makes the slope exactly 30 degrees.
    const float rise = 10.f * std::tan(glm::radians(30.f));
    ramp->SetTriangles({{-5, 0, 20}, {5, 0, 20}, {5, rise, 30}, {-5, rise, 30}}, {0, 2, 1, 0, 3, 2});
    const glm::vec3 onRamp(0.f, rise * 0.5f, 25.f);
    // Below the ramp's 30 degrees: the ramp drops out of the mesh while the flat quad stays. At 35
    // further down, the second build takes the ramp in.
    Surface().maxSlope = 25.f;
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 5.f}, 0.3f).has_value());
    EXPECT_FALSE(World().SamplePosition(onRamp, 0.5f).has_value());
    Surface().maxSlope = 35.f;
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_TRUE(World().SamplePosition(onRamp, 0.5f).has_value());
}

TEST_F(NavMeshSurfaceTest, NotWalkableSourceCutsAHolePathsGoAround) {
    AddFloor(10.f, 40.f);
    // A block over the left part of the floor; the way past it is on the right.
    AddBox({-1.5f, 1.f, 20.f}, {7.f, 2.f, 2.f}, NavMeshArea::NotWalkable);
    ASSERT_TRUE(Surface().BuildNavMesh());
    // The block covers x = -5 to 2 and z = 19 to 21, which leaves a gap 3 m wide on the right.
    EXPECT_FALSE(World().SamplePosition({-3.f, 0.f, 20.f}, 0.5f).has_value());

    engine::NavMeshAgent* agent = AddAgent({-3.f, 0.f, 5.f});
    const glm::vec3 target(-3.f, 0.f, 35.f);
    ASSERT_TRUE(agent->SetDestination(target));
    Step();
    // Straight ahead is 30 m. Touching the block's corners at x = 2 already makes 14.87 + 2 +
    // 14.87 = 31.7 m, and keeping a radius clear of them takes it past 32.
    EXPECT_GT(agent->RemainingDistance(), 32.f); // the detour is longer than the straight line
    float leftmostBesideBlock = 1e9f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 p = agent->transform().Position();
            // Only positions level with the block count; the smallest x among them is the closest
            // pass to its right edge.
            if (p.z > 19.f && p.z < 21.f) leftmostBesideBlock = std::min(leftmostBesideBlock, p.x);
            return Flat(p, target) < 0.1f;
        },
        1200));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    // The block ends at x = 2 and the agent's centre has to stay a radius away from it, with 0.1
    // of slack.
    EXPECT_GT(leftmostBesideBlock, 2.f + agent->radius - 0.1f);
}

TEST_F(NavMeshSurfaceTest, RemainingDistanceFollowsAWindingPath) {
    AddFloor(10.f, 40.f);
    // Gates open on alternate sides make a slalom with more corners than the crowd looks ahead.
    for (int i = 0; i < 4; ++i) {
        // Even gates cover x = -5 to 2 and odd ones x = -2 to 5, at z = 10, 16, 22 and 28, so the
        // 3 m opening changes sides each time.
        const float side = i % 2 == 0 ? -1.f : 1.f;
        AddBox({side * 1.5f, 1.f, 10.f + 6.f * static_cast<float>(i)}, {7.f, 2.f, 1.f},
               NavMeshArea::NotWalkable);
    }
    ASSERT_TRUE(Surface().BuildNavMesh());
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 4.f});
    const glm::vec3 target(0.f, 0.f, 34.f);
    ASSERT_TRUE(agent->SetDestination(target));
    Step();
    const float planned = agent->RemainingDistance();
    EXPECT_GT(planned, 34.f); // 30 m straight ahead
    float walked = 0.f;
    glm::vec3 last = agent->transform().Position();
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 p = agent->transform().Position();
            walked += Flat(p, last);
            last = p;
            // At this point the gates at z = 16, 22 and 28 are still ahead, so the remaining
            // distance is right only if it adds up the whole path and not just the nearest
            // corners.
            if (walked > 5.f && walked < 6.f) {
                EXPECT_NEAR(agent->RemainingDistance(), planned - walked, 1.f);
            }
            return Flat(p, target) < 0.1f;
        },
        2400));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    // The sum of the per-frame moves has to match the length announced at the start within 5
    // percent.
    EXPECT_NEAR(walked, planned, planned * 0.05f);
}

TEST_F(NavMeshSurfaceTest, WallAcrossTheFloorLeavesAPartialPath) {
    AddFloor(10.f, 40.f);
    // 12 m wide on a 10 m floor, so no gap is left at either side.
    AddBox({0.f, 1.f, 20.f}, {12.f, 2.f, 1.f}, NavMeshArea::NotWalkable);
    ASSERT_TRUE(Surface().BuildNavMesh());
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    // An unreachable target is still accepted; the path then ends at the near side of the wall.
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    ASSERT_TRUE(RunUntilArrived(*agent));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    // The wall's near face is at z = 19.5. The agent's centre stops short of it, but less than 1 m
    // away.
    EXPECT_LT(agent->transform().Position().z, 19.5f);
    EXPECT_GT(agent->transform().Position().z, 18.5f);
}

TEST_F(NavMeshSurfaceTest, RebuildKeepsWalkingAgents) {
    AddFloor(10.f, 40.f);
    ASSERT_TRUE(Surface().BuildNavMesh());
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    // 30 m past the end of the floor as it is now; the target gets ground only with the second
    // build.
    const glm::vec3 target(0.f, 0.f, 70.f);
    ASSERT_TRUE(agent->SetDestination(target));
    RunFor(1.0);
    const glm::vec3 before = agent->transform().Position();
    // The track grows while the agent walks.
    AddBox({0.f, -0.1f, 60.f}, {10.f, 0.2f, 40.f});
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_LT(Flat(agent->transform().Position(), before), 0.05f);
    // No new SetDestination is made: the agent has to keep its old target and plan again over the
    // longer mesh, or it would stop near z = 40.
    ASSERT_TRUE(RunUntilArrived(*agent, 2400));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(Flat(agent->transform().Position(), target), 0.1f);
}

TEST_F(NavMeshSurfaceTest, OnlySourcesUnderTheSurfaceCount) {
    // With this floor the build has something to work on and succeeds, so the misses below come
    // from the two other boxes being left out.
    AddFloor(10.f, 40.f);
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition({50.f, -0.1f, 0.f});
    // This object has no parent, so it is not under the surface; the disabled box further down is
    // under it but switched off.
    elsewhere->AddComponent<engine::NavMeshSource>()->SetBox({0.f, 0.f, 0.f}, {10.f, 0.2f, 10.f});
    engine::NavMeshSource* disabled = AddBox({-20.f, -0.1f, 0.f}, {10.f, 0.2f, 10.f});
    disabled->SetEnabled(false);
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_FALSE(World().SamplePosition({50.f, 0.f, 0.f}, 1.f).has_value());
    EXPECT_FALSE(World().SamplePosition({-20.f, 0.f, 0.f}, 1.f).has_value());
}

TEST_F(NavMeshSurfaceTest, NoGeometryLeavesNoMesh) {
    // Has to exist before the build to catch the warning, which must come exactly once.
    engine::CaptureLogSink log;
    EXPECT_FALSE(Surface().BuildNavMesh());
    EXPECT_FALSE(World().HasNavMesh());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(NavMeshSurfaceTest, DestroyingTheSurfaceTakesTheMeshAway) {
    AddFloor(10.f, 40.f);
    ASSERT_TRUE(Surface().BuildNavMesh());
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->IsOnNavMesh());
    // Takes effect with the following Step. From then on Surface() refers to a destroyed component
    // and must not be used; the agent lives on because it is not a child of the surface.
    engine::Destroy(&Surface().gameObject());
    Step();
    EXPECT_FALSE(World().HasNavMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0.f, 0.f, 30.f}));
}

TEST_F(NavMeshSurfaceTest, BuildInTwoHalvesPlacesTheAgentsEnabledMeanwhile) {
    AddFloor(10.f, 200.f);
    engine::NavMeshObstacle* gone = AddObstacle({0.f, 1.f, 50.f}, {4.f, 2.f, 4.f});
    engine::NavMeshObstacle* staying = AddObstacle({0.f, 1.f, 100.f}, {4.f, 2.f, 4.f});
    ASSERT_TRUE(Surface().BeginBuildNavMesh());
    EXPECT_FALSE(World().HasNavMesh()) << "nothing is in place before the build finishes";
    engine::NavMeshAgent* agent = AddAgent({1.f, 0.f, 150.f});
    EXPECT_FALSE(agent->IsOnNavMesh());
    // Taken away while its hole is being voxelised into the new tiles.
    engine::DestroyImmediate(&gone->gameObject());
    ASSERT_TRUE(Surface().FinishBuildNavMesh());

    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_LT(Flat(agent->transform().Position(), {1.f, 0.f, 150.f}), 0.05f);
    // Checked before any Step: the hole of the remaining obstacle has to be in the mesh as soon as
    // the build finishes.
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 100.f}, 0.3f).has_value());
    Step(); // the hole of the obstacle that went away closes
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 50.f}, 0.3f).has_value());
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 100.f}, 0.3f).has_value());
    // The way back from z = 150 leads past both places, round the standing obstacle and over the
    // closed hole.
    ASSERT_TRUE(agent->SetDestination({1.f, 0.f, 5.f}));
    ASSERT_TRUE(RunUntilArrived(*agent, 6000));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(staying->Enabled());
}

TEST_F(NavMeshSurfaceTest, ABuildLeftPendingFinishesInTheNextFrameOrGoesWithItsSurface) {
    AddFloor(10.f, 40.f);
    ASSERT_TRUE(Surface().BeginBuildNavMesh());
    Step();
    EXPECT_TRUE(World().HasNavMesh());

    ASSERT_TRUE(Surface().BeginBuildNavMesh());
    // Both the mesh from the first build and the pending second one have to go, so the Step has
    // nothing to finish and FinishBuild returns false.
    engine::DestroyImmediate(&Surface().gameObject());
    Step();
    EXPECT_FALSE(World().HasNavMesh());
    EXPECT_FALSE(World().FinishBuild());
}

} // namespace
