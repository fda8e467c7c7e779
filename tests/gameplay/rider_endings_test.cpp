// How a run ends: landing on the floor or in water, the finish throw with its frozen moment, and a level
// that ends only once whatever happens after.
#include "tests/gameplay/ride_fixture.h"

#include <glm/geometric.hpp>
#include <ostream>

namespace {

using Gameplay::Rideable;
using Models::GameState;
using testing_support::RideFixture;

// Gives the ending tests a carrier that is already running, a wait for the end of a flight and a
// check that the level is over. The usual order is floor first, then Ride, HoldAndRelease and
// FlyUntilLanded, since each step needs the result of the one before.
class RiderEndingTest : public RideFixture {
protected:
    Rideable* Ride() {
        // The high endurance keeps the carrier from tiring before the ending under test is
        // reached.
        return StartRun({0, 0, 0}, [](Rideable& r) { r.endurance = 100; });
    }
    // Steps until the rider leaves seeking; returns the real time it did.
    double FlyUntilLanded() {
        // The rider must already be seeking, otherwise the condition holds at once and the time
        // returned is not that of a landing. A timeout is recorded as a failure, but the method
        // still returns and the test goes on.
        EXPECT_TRUE(RunUntil([&] { return !IsState(*rider, Machine().seekingState); }, 1200));
        return engine::Time::RealtimeSinceStartup();
    }
    // Any state other than Game counts, so callers must check separately whether the level was won
    // or lost.
    bool Ended() const { return model.State != GameState::Game; }
};

struct LandingCase {
    const char* ground;
    bool water;
    double failsAfter; // real seconds
};

class LandingTest : public RiderEndingTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, LandingFailsTheLevelAfterItsDelayOnRealTime) {
    const LandingCase c = GetParam();
    // Both cases take off from the same short strip and differ only in what lies beyond it. The
    // water, 40 long around z = 24, spans z = 4 to 44.
    AddFloor(20, 8, -4);
    if (c.water)
        AddWater({0, 0, 24}, {20, 1, 40});
    else
        AddFloor(20, 40, 4);
    Ride();
    Step();
    HoldAndRelease();
    // Taken on the real clock, because the delay measured below must not depend on the time scale.
    const double landedAt = FlyUntilLanded();
    ASSERT_NEAR(engine::Time::TimeScale(), 1, 1e-6) << "seeking gave the time scale back";
    EXPECT_TRUE(rider->body->IsKinematic());
    EXPECT_FALSE(aim->gameObject().ActiveSelf());
    if (c.water) {
        EXPECT_TRUE(IsState(*rider, Machine().drowningState)) << c.ground;
        // The level is still expected to fail 0.5 s later, although the rider is inactive by then.
        EXPECT_FALSE(rider->gameObject().ActiveSelf()) << "the rider disappears at once";
        ASSERT_EQ(splashes.size(), 1u);
        const glm::vec3 splash = splashes[0]->transform().Position();
        EXPECT_FLOAT_EQ(splash.y, -0.5f);
        EXPECT_NEAR(splash.z, rider->transform().Position().z, 1e-4f);
    } else {
        EXPECT_TRUE(IsState(*rider, Machine().fallState)) << c.ground;
        EXPECT_NEAR(glm::dot(rider->transform().Up(), glm::vec3(0, 1, 0)), 1, 1e-4f) << "upright";
    }

    // Set only after landing, so the flight itself is not affected. On scaled time a delay of 0.3
    // s would take 3 s of real time and miss the expected value by far.
    Engine().Time().timeScale = 0.1; // slow motion does not stretch the delay
    ASSERT_TRUE(RunUntil([&] { return Ended(); }, 120));
    EXPECT_EQ(model.State, GameState::LevelFailed);
    // The end is only seen on whole frames, so the tolerance is one and a half frames at 60 fps,
    // or 0.025 s.
    EXPECT_NEAR(endedAt.back() - landedAt, c.failsAfter, 1.5 / 60) << c.ground;
    EXPECT_EQ(cameras->failCam->Priority(), Controllers::CameraController::kShownPriority);
}

INSTANTIATE_TEST_SUITE_P(Grounds, LandingTest,
                         ::testing::Values(LandingCase{"floor", false, 0.3},
                                           LandingCase{"water", true, 0.5}));

class FinishTest : public RiderEndingTest, public ::testing::WithParamInterface<double> {};

// Follows the finish in two stages: first the handover, where the carrier takes the rider off its
// back into its hand, then the throw up to the end of the level. The time scale is set before the
// run starts, so that the value to be restored is the one the game finds.
TEST_P(FinishTest, TheFinishThrowCompletesTheLevelAndRestoresTheTimeScaleItFound) {
    const double found = GetParam();
    AddFloor();
    AddFinish(4);
    Engine().Time().timeScale = found;
    Rideable* c = Ride();
    ASSERT_TRUE(RunUntil([&] { return IsState(*c, c->stateMachine->throwState); }, 300));
    const double finishAt = engine::Time::RealtimeSinceStartup();
    EXPECT_TRUE(IsState(*rider, Machine().emptyState)) << "the carrier holds the rider in its hand";
    EXPECT_EQ(c->Rider(), nullptr);
    EXPECT_EQ(rider->transform().Parent(), nullptr);
    EXPECT_EQ(cameras->winCam->Priority(), Controllers::CameraController::kShownPriority);
    EXPECT_FALSE(endurance->IsActive());
    // Dividing by the scale gives both cases the same 0.3 s of game time: at 0.5 it runs for 0.6 s
    // of real time.
    RunFor(0.3 / found);
    const glm::vec3 hand = c->transform().Find("Hand")->Position();
    EXPECT_LT(glm::distance(rider->transform().Position(), hand), 0.2f) << "snapped to the hand";

    float lowest = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled on every frame inside the condition, because the freeze is over by the time
            // the level ends. It comes before the Ended check so that the last frame is counted
            // too.
            lowest = std::min(lowest, engine::Time::TimeScale());
            return Ended();
        },
        600));
    EXPECT_EQ(model.State, GameState::LevelCompleted);
    EXPECT_TRUE(IsState(*rider, Machine().preFinishState));
    EXPECT_EQ(lowest, 0) << "the rider hung frozen for a moment";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), static_cast<float>(found)) << "the scale it found, not 1";
    // The duration is checked only at normal speed; the slowed case makes no claim about it.
    if (found == 1) {
        EXPECT_NEAR(endedAt.back() - finishAt, 1.9, 0.1);
    }
    EXPECT_NEAR(rider->transform().Position().y, 0, 1e-3f) << "it landed past the line";
    EXPECT_TRUE(userController->FinishFx->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FinishTest, ::testing::Values(1.0, 0.5));

// A level unloaded in the middle of a flight or of the finish freeze (a retry, the next level) takes the
// rider's states with it, without their Exit.
struct TeardownCase {
    const char* moment;
    bool atTheFinish;
    double found; // the time scale before
};

// GoogleTest finds this overload by argument lookup and prints the moment as the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const TeardownCase& c, std::ostream* os) {
    *os << c.moment;
}

class TeardownTest : public RiderEndingTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownTest, ARiderTornDownMidwayGivesBackTheTimeScaleItFound) {
    const TeardownCase c = GetParam();
    AddFloor();
    // Without a finish line the flight cases cannot run into the throw, so the slow motion of the
    // jump is what gets interrupted.
    if (c.atTheFinish) AddFinish(4);
    Engine().Time().timeScale = c.found;
    Ride();
    Step();
    if (c.atTheFinish)
        ASSERT_TRUE(RunUntil([&] { return IsState(*rider, Machine().preFinishState); }, 600));
    else
        HoldAndRelease();
    // Waits until the scale is clearly changed before the rider is destroyed; otherwise finding
    // the old value again would prove nothing. For the case found at 0.8 it must first fall below
    // 0.4.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::TimeScale() < c.found / 2; }, 600)) << c.moment;
    engine::Destroy(&rider->gameObject());
    Step();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), static_cast<float>(c.found)) << c.moment;
    RunFor(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), static_cast<float>(c.found))
        << c.moment << ": nothing left running changes it afterwards";
}

INSTANTIATE_TEST_SUITE_P(Moments, TeardownTest,
                         ::testing::Values(TeardownCase{"in flight", false, 1.0},
                                           TeardownCase{"in flight, slowed before", false, 0.8},
                                           TeardownCase{"in the finish freeze", true, 1.0}));

TEST_F(RiderEndingTest, TwoEndingsEndTheLevelOnceWithTheFirstResult) {
    AddFloor();
    Ride();
    Step();
    HoldAndRelease();
    FlyUntilLanded();
    ASSERT_TRUE(IsState(*rider, Machine().fallState));
    // Comes while the 0.3 s delay of the fall is still pending, so both endings are under way
    // together.
    rider->FlyToFinish(); // a second ending on top
    // Long enough for both to finish: the failure takes 0.3 s, and a finish throw at normal speed
    // about 1.9 s.
    RunFor(3);
    // Counts the recorded state changes instead of reading the final state, which would hide a
    // second ending with the same result.
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::LevelFailed), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), GameState::LevelCompleted), 0);
    EXPECT_EQ(model.Level, 1) << "no level was won";
}

TEST_F(RiderEndingTest, AWeakRiderSlipsOffWithoutEndingTheLevel) {
    AddFloor();
    Gameplay::Player* weak = SpawnRider(false, {2, 1.5f, 3});
    Step();
    weak->stateMachine->SetState(weak->stateMachine->weakRiderState);
    RunFor(0.5);
    EXPECT_TRUE(weak->body->IsKinematic());
    // From its spawn point at (2, 1.5, 3) the rider has come down to the floor and moved half a
    // unit along z.
    EXPECT_NEAR(glm::distance(weak->transform().Position(), glm::vec3(2, 0, 3.5f)), 0, 1e-3f);
    EXPECT_NEAR(weak->transform().EulerAngles().z, 9, 0.1f);
    // Outlasts the 0.3 s and 0.5 s failure delays of the other endings, so a failure started by
    // this state would have shown by now.
    RunFor(1);
    EXPECT_EQ(model.State, GameState::Game);
}

TEST_F(RiderEndingTest, FailingWithoutAGameControllerDoesNothing) {
    // Destroyed immediately, so that the controller is already gone when the failure is requested
    // on the next line.
    engine::DestroyImmediate(&controller->gameObject());
    Gameplay::PlayerStateBase::CallLevelFailed(0.1f);
    // Twice the requested delay, so a failure that had been scheduled anyway would be seen.
    RunFor(0.2);
    EXPECT_EQ(model.State, GameState::Game);
}

} // namespace
