/*
 * Drives agents over a flat floor and checks how they plan, walk, brake, avoid one another and
 * react to being disabled, warped, stopped or destroyed. A test places agents, gives them
 * destinations and steps frames; the engine then plans the paths and writes the simulated
 * positions back to the transforms. NextPosition() is the simulated place, which usually matches
 * the transform but can part from it. Distances between positions are compared with Flat(), so
 * heights are checked separately. Frame counts assume sixty frames a second, so 120 steps are two
 * seconds of walking.
 */
#include "engine/core/relevance_focus.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "tests/engine/navigation/navigation_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::NavMeshPathStatus;
using testing_support::NavigationFixture;

// Gives each test a built mesh on a floor whose far edge lies at z = 40. Tests that walk off the
// end or stop at the edge depend on that number.
class NavMeshAgentTest : public NavigationFixture {
protected:
    void SetUp() override {
        AddFloor(10.f, 40.f);
        ASSERT_TRUE(Surface().BuildNavMesh());
    }
};

// One way of stopping: how far from the target the agent may halt, and whether it slows down on
// approach.
struct StopCase {
    float stoppingDistance;
    bool autoBraking;
};

class NavMeshAgentStopTest : public NavMeshAgentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavMeshAgentStopTest, ReachesDestinationAndStopsWithinStoppingDistance) {
    const StopCase c = GetParam();
    engine::NavMeshAgent* agent = AddAgent({-2.f, 0.f, 5.f});
    agent->stoppingDistance = c.stoppingDistance;
    agent->autoBraking = c.autoBraking;
    const glm::vec3 target(2.f, 0.f, 30.f);
    ASSERT_TRUE(agent->SetDestination(target));
    // SetDestination accepts the request but the path is not there yet; it is pending until the
    // next frame has run.
    EXPECT_TRUE(agent->PathPending());
    Step();
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    // Nothing stands in the way, so the path length equals the straight line, about 25.3 m for 4 m
    // across and 25 m along. The slack covers the first frame's movement.
    EXPECT_NEAR(agent->RemainingDistance(), Flat(agent->NextPosition(), target), 0.3f);

    ASSERT_TRUE(RunUntilArrived(*agent));
    const glm::vec3 at = agent->transform().Position();
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LE(agent->RemainingDistance(), c.stoppingDistance + 0.05f);
    EXPECT_LE(Flat(at, target), c.stoppingDistance + 0.1f);
    // With braking the agent must not run deep inside the stopping distance: for 1.5 it ends
    // between 1.25 and 1.6 m from the target. Without braking it may coast on, so no lower bound
    // is checked.
    if (c.autoBraking) {
        EXPECT_GE(Flat(at, target), c.stoppingDistance - 0.25f);
    }
    EXPECT_NEAR(at.y, 0.f, 0.2f);
    // It turned to face the way it walked.
    const glm::vec3 heading = glm::normalize(target - glm::vec3(-2.f, 0.f, 5.f));
    // A dot product above 0.9 means the agent faces within about 26 degrees of its heading.
    EXPECT_GT(glm::dot(agent->transform().Forward(), heading), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Stops, NavMeshAgentStopTest,
                         ::testing::Values(StopCase{0.f, true}, StopCase{1.5f, true}, StopCase{0.f, false}));

TEST_F(NavMeshAgentTest, DestinationPastTheEdgeGivesPartialPathEndingAtTheEdge) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 30.f});
    // The target lies 10 m beyond the floor, yet the request is accepted; the shortfall is
    // reported by the path status once the path is planned.
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 50.f}));
    ASSERT_TRUE(RunUntilArrived(*agent));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    const glm::vec3 at = agent->transform().Position();
    EXPECT_LT(at.z, 40.f);
    // The agent's centre may stop one radius short of the floor's edge, with 0.3 m of slack.
    EXPECT_GT(at.z, 40.f - agent->radius - 0.3f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, WalkerRetargetedEveryFrameKeepsPaceAndHaltsAtTheEnd) {
    // A walker that sets a point 10 m ahead whenever its path is complete, every frame.
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 2.f});
    agent->speed = 3.f;
    // The first call sets a destination because an agent without a path also reports PathComplete.
    // Near the end the point 10 m ahead falls off the floor, the path turns partial, and the
    // walker stops asking for new ones.
    auto walk = [&] {
        if (agent->PathStatus() == NavMeshPathStatus::PathComplete)
            agent->SetDestination(agent->transform().Position() + glm::vec3(0.f, 0.f, 10.f));
        Step();
    };
    // One second to get up to speed, so that the measurement after it sees steady walking.
    for (int i = 0; i < 60; ++i)
        walk();
    const float z1 = agent->transform().Position().z;
    for (int i = 0; i < 120; ++i)
        walk();
    // 120 frames at 3 m/s make 6 m. Replanning every frame must not cost the walker any pace.
    EXPECT_NEAR(agent->transform().Position().z - z1, 2.f * agent->speed, 0.2f);
    // Fifteen seconds at 3 m/s would cover 45 m, more than the whole floor, so the walker is sure
    // to have run out of room.
    for (int i = 0; i < 900; ++i)
        walk();
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    EXPECT_GT(agent->transform().Position().z, 40.f - agent->radius - 0.3f);
}

// A destination told again every frame slides the path's end; the path still goes around what lies in
// the way, also when the destination slides across an obstacle.
TEST_F(NavMeshAgentTest, DestinationMovedEveryFrameKeepsItsPathAroundAnObstacle) {
    AddObstacle({0.f, 1.f, 10.f}, {6.f, 2.f, 1.f});
    Step();
    // The box is 6 m wide and 1 m deep around (0, 10), so it covers x from -3 to 3 and z from 9.5
    // to 10.5.
    const auto outsideTheObstacle = [](const glm::vec3& p) {
        return std::abs(p.x) > 3.f || std::abs(p.z - 10.f) > 0.5f;
    };
    engine::NavMeshAgent* walker = AddAgent({0.f, 0.f, 2.f});
    engine::NavMeshAgent* slider = AddAgent({2.f, 0.f, 2.f});
    glm::vec3 slid(2.f, 0.f, 6.f);
    bool clear = true;
    for (int i = 0; i < 600; ++i) {
        if (walker->PathStatus() == NavMeshPathStatus::PathComplete)
            walker->SetDestination(walker->transform().Position() + glm::vec3(0.f, 0.f, 10.f));
        // The target moves from z = 6 to 16 in 200 frames. At x = 2 it lies within the obstacle
        // from about frame 70 to frame 90, so for a while the slider is sent to a point it cannot
        // reach.
        if (slid.z < 16.f) slid.z += 0.05f;
        slider->SetDestination(slid);
        Step();
        // Once false it stays false, so a single frame inside the obstacle fails the test.
        clear = clear && outsideTheObstacle(walker->transform().Position()) &&
                outsideTheObstacle(slider->transform().Position());
    }
    EXPECT_TRUE(clear) << "nobody walked through the obstacle";
    EXPECT_GT(walker->transform().Position().z, 25.f);
    EXPECT_EQ(slider->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(Flat(slider->transform().Position(), slid), 0.2f);
}

TEST_F(NavMeshAgentTest, FarBehindTheRelevanceFocusAnAgentStandsStillUntilItComesNear) {
    auto& focus = Engine().Service<engine::RelevanceFocus>();
    // Looking along +z from z = 30, the sleeper at z = 5 is 25 m behind the focus and the walker
    // at z = 22 is 8 m behind, near enough to keep moving.
    focus.SetFocus({0.f, 0.f, 30.f}, {0.f, 0.f, 1.f});
    engine::NavMeshAgent* sleeper = AddAgent({0.f, 0.f, 5.f});
    engine::NavMeshAgent* walker = AddAgent({4.f, 0.f, 22.f});
    ASSERT_TRUE(sleeper->SetDestination({0.f, 0.f, 35.f}));
    ASSERT_TRUE(walker->SetDestination({4.f, 0.f, 27.f}));
    const glm::vec3 slept = sleeper->transform().Position();
    RunFor(1.0);
    // Compared exactly, because a sleeping agent must not drift at all.
    EXPECT_EQ(sleeper->transform().Position(), slept);
    EXPECT_EQ(glm::length(sleeper->Velocity()), 0.f);
    EXPECT_GT(walker->transform().Position().z, 23.f);

    // Now the sleeper is 5 m behind the focus. It sets off for the destination it was given while
    // asleep, without being told again.
    focus.SetFocus({0.f, 0.f, 10.f}, {0.f, 0.f, 1.f});
    ASSERT_TRUE(RunUntilArrived(*sleeper));
    EXPECT_LT(Flat(sleeper->transform().Position(), {0.f, 0.f, 35.f}), 0.1f);
}

TEST_F(NavMeshAgentTest, AwayFromTheRelevanceFocusAnAgentStillWalksItsPath) {
    auto& focus = Engine().Service<engine::RelevanceFocus>();
    // Shrinks the full-rate range to 1 m so that the agent, 8 m ahead, lies outside it from the
    // start. It must still arrive and not freeze as one far behind would.
    focus.fullAhead = focus.fullBehind = 1.f;
    focus.SetFocus({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 8.f});
    ASSERT_TRUE(agent->SetDestination({-2.f, 0.f, 35.f}));
    ASSERT_TRUE(RunUntilArrived(*agent));
    EXPECT_LT(Flat(agent->transform().Position(), {-2.f, 0.f, 35.f}), 0.1f);
}

// A refusal leaves no trace: SetDestination returns false, no path exists and the remaining
// distance reads zero.
TEST_F(NavMeshAgentTest, DestinationFarFromAnyMeshIsRefused) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 10.f});
    EXPECT_FALSE(agent->SetDestination({500.f, 0.f, 10.f}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
}

// Both agents use the same line in opposite directions, so each has to give way to get through.
// Their centres may come no nearer than the two radii together, less 0.1 m, and both must still
// reach their goals.
TEST_F(NavMeshAgentTest, AgentsWalkingAtEachOtherKeepApart) {
    engine::NavMeshAgent* a = AddAgent({0.f, 0.f, 5.f});
    engine::NavMeshAgent* b = AddAgent({0.f, 0.f, 35.f});
    ASSERT_TRUE(a->SetDestination({0.f, 0.f, 35.f}));
    ASSERT_TRUE(b->SetDestination({0.f, 0.f, 5.f}));
    float closest = 1e9f;
    for (int i = 0; i < 900; ++i) {
        Step();
        closest = std::min(closest, Flat(a->transform().Position(), b->transform().Position()));
    }
    EXPECT_GT(closest, a->radius + b->radius - 0.1f);
    EXPECT_LT(Flat(a->transform().Position(), {0.f, 0.f, 35.f}), 0.5f);
    EXPECT_LT(Flat(b->transform().Position(), {0.f, 0.f, 5.f}), 0.5f);
}

// Runs the same head-on meeting once for each avoidance quality.
class NavMeshAgentAvoidanceTest : public NavMeshAgentTest,
                                  public ::testing::WithParamInterface<engine::ObstacleAvoidance> {
protected:
    // How far the two head-on agents have swerved off their line by the time they are 3 m apart.
    float SwerveBeforeMeeting(engine::NavMeshAgent& a, engine::NavMeshAgent& b) {
        a.SetDestination({0.f, 0.f, 35.f});
        b.SetDestination({0.f, 0.f, 5.f});
        for (int i = 0; i < 600; ++i) {
            Step();
            const glm::vec3 pa = a.transform().Position(), pb = b.transform().Position();
            if (std::abs(pa.z - pb.z) < 3.f) return std::abs(pa.x - pb.x);
        }
        // They never came within 3 m. A real swerve is an absolute value, so the negative result
        // cannot be mistaken for one and the caller asserts on it.
        return -1.f;
    }
};

// Measured before the bodies could touch, so any sideways offset comes from steering ahead of time
// and not from being pushed apart.
TEST_P(NavMeshAgentAvoidanceTest, AvoidanceSwervesEarlyAndNoneWalksStraightOn) {
    engine::NavMeshAgent* a = AddAgent({0.f, 0.f, 5.f});
    engine::NavMeshAgent* b = AddAgent({0.f, 0.f, 35.f});
    a->obstacleAvoidance = b->obstacleAvoidance = GetParam();
    const float swerve = SwerveBeforeMeeting(*a, *b);
    ASSERT_GE(swerve, 0.f);
    if (GetParam() == engine::ObstacleAvoidance::None) {
        EXPECT_LT(swerve, 0.05f);
    } else {
        EXPECT_GT(swerve, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, NavMeshAgentAvoidanceTest,
                         ::testing::Values(engine::ObstacleAvoidance::None, engine::ObstacleAvoidance::Low,
                                           engine::ObstacleAvoidance::High));

TEST_F(NavMeshAgentTest, CrowdAcrossTheFloorDoesNotPileUp) {
    std::vector<engine::NavMeshAgent*> agents;
    // Start and goal are mirrored in x: agent 0 goes from -3.5 to 3.5 while agent 7 goes the other
    // way, so all the routes cross near the middle. Alternate agents start 1 m further along.
    for (int i = 0; i < 8; ++i) {
        agents.push_back(AddAgent({-3.5f + static_cast<float>(i), 0.f, 2.f + static_cast<float>(i % 2)}));
        agents.back()->SetDestination({3.5f - static_cast<float>(i), 0.f, 30.f});
    }
    float closest = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        Step();
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(
                    closest, Flat(agents[i]->transform().Position(), agents[j]->transform().Position()));
    }
    // Two radii would be bare contact; a crowd may squeeze 0.15 m closer than that.
    EXPECT_GT(closest, 2.f * agents[0]->radius - 0.15f);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesItsTransformAndSnapsBackWhenEnabled) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(0.5);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    const glm::vec3 placed(3.f, 1.5f, 12.f);
    // While disabled the agent does not touch its transform, so it can be placed anywhere, here
    // 1.5 m above the floor.
    agent->transform().SetPosition(placed);
    RunFor(1.0);
    EXPECT_EQ(agent->transform().Position(), placed);
    // A disabled agent is off the mesh and takes no destination.
    EXPECT_FALSE(agent->SetDestination({0.f, 0.f, 35.f}));

    // Enabling puts the agent on the mesh beneath its transform at once, before any frame runs.
    // The old path is not restored, so it then stays where it snapped.
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    const glm::vec3 snapped = agent->transform().Position();
    EXPECT_NEAR(snapped.x, 3.f, 0.05f);
    EXPECT_NEAR(snapped.z, 12.f, 0.05f);
    EXPECT_NEAR(snapped.y, 0.f, 0.2f);
    RunFor(0.5);
    EXPECT_NEAR(Flat(agent->transform().Position(), snapped), 0.f, 0.01f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(0.5);
    engine::Time::SetTimeScale(0.f);
    const glm::vec3 frozen = agent->transform().Position();
    RunFor(1.0);
    EXPECT_EQ(agent->transform().Position(), frozen);
    // The path survived the freeze, so the agent walks on without a new destination.
    engine::Time::SetTimeScale(1.f);
    RunFor(0.5);
    EXPECT_GT(agent->transform().Position().z, frozen.z + 0.5f);
}

TEST_F(NavMeshAgentTest, StoppedAgentKeepsItsPathAndResumes) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(1.0);
    agent->isStopped = true;
    // Stopping is not instant: the agent gets a second to brake before its resting position is
    // taken.
    RunFor(1.0);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    const glm::vec3 held = agent->transform().Position();
    RunFor(0.5);
    EXPECT_NEAR(Flat(agent->transform().Position(), held), 0.f, 0.01f);
    EXPECT_TRUE(agent->HasPath());
    agent->isStopped = false;
    ASSERT_TRUE(RunUntilArrived(*agent));
    EXPECT_LT(Flat(agent->transform().Position(), {0.f, 0.f, 35.f}), 0.1f);
}

TEST_F(NavMeshAgentTest, ResetPathBrakesToAStop) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(1.0);
    // The path is gone at once, but the speed is not; the agent still has to brake over the next
    // frames.
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
    RunFor(1.0);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    EXPECT_LT(agent->transform().Position().z, 15.f);
    // Without a path the destination reads as the agent's own position.
    EXPECT_EQ(agent->Destination(), agent->NextPosition());
}

TEST_F(NavMeshAgentTest, DestroyedAgentLeavesTheCrowd) {
    engine::NavMeshAgent* walker = AddAgent({0.f, 0.f, 5.f});
    engine::NavMeshAgent* other = AddAgent({2.f, 0.f, 5.f});
    ASSERT_TRUE(walker->SetDestination({0.f, 0.f, 35.f}));
    ASSERT_TRUE(other->SetDestination({2.f, 0.f, 35.f}));
    RunFor(0.5);
    engine::Destroy(&walker->gameObject());
    // The frame lets the destruction take effect before the agents are counted; walker must not be
    // used after this.
    Step();
    EXPECT_EQ(World().AgentCount(), 1);
    ASSERT_TRUE(RunUntilArrived(*other));
    EXPECT_LT(Flat(other->transform().Position(), {2.f, 0.f, 35.f}), 0.1f);
}

TEST_F(NavMeshAgentTest, SpeedAndAccelerationBoundTheWalk) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 2.f});
    agent->speed = 2.f;
    agent->acceleration = 4.f;
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 38.f}));
    RunFor(0.25);
    // At 4 m/s² a quarter of a second gives at most 1 m/s, plus 0.1 of slack.
    EXPECT_LE(glm::length(agent->Velocity()), 4.f * 0.25f + 0.1f);
    RunFor(2.0);
    EXPECT_NEAR(glm::length(agent->Velocity()), 2.f, 0.05f);
    // A new speed applies to an agent already walking. Going from 2 to 4 m/s takes half a second,
    // well within the second allowed.
    agent->speed = 4.f;
    RunFor(1.0);
    EXPECT_NEAR(glm::length(agent->Velocity()), 4.f, 0.05f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(0.5);
    // The height of 0.5 is off the floor, but near enough for the warp to find the mesh.
    ASSERT_TRUE(agent->Warp({-2.f, 0.5f, 20.f}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->transform().Position().x, -2.f, 0.05f);
    EXPECT_NEAR(agent->transform().Position().z, 20.f, 0.05f);
    // A warp with no mesh in reach fails and leaves the agent where it stood, still on the mesh.
    EXPECT_FALSE(agent->Warp({100.f, 0.f, 20.f}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->transform().Position().z, 20.f, 0.05f);
}

TEST_F(NavMeshAgentTest, PositionUpdateOffLeavesTheTransformButWalks) {
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 5.f});
    agent->updatePosition = false;
    const glm::vec3 start = agent->transform().Position();
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 35.f}));
    RunFor(1.0);
    // The simulated agent walks on in NextPosition() while the transform stays exactly in place,
    // for callers that move the object themselves.
    EXPECT_EQ(agent->transform().Position(), start);
    EXPECT_GT(agent->NextPosition().z, start.z + 1.f);
}

TEST_F(NavMeshAgentTest, AgentAddedBeforeTheMeshIsPlacedByTheBuild) {
    // At z = 60 there is no floor yet, so the agent starts off the mesh. The 80 m floor then
    // reaches beneath it, and building the mesh alone places it, bringing it down from a height of
    // 3.
    engine::NavMeshAgent* agent = AddAgent({1.f, 3.f, 60.f});
    EXPECT_FALSE(agent->IsOnNavMesh());
    AddFloor(10.f, 80.f);
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->transform().Position().y, 0.f, 0.2f);
}

} // namespace
