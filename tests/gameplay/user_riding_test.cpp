// The user's touch in play: steering while held, the jump on release, slow motion, the ring and the grab.
#include "tests/gameplay/ride_fixture.h"

#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

using Gameplay::Rideable;
using testing_support::RideFixture;

// A normalised drag of 0.01 is therefore 2.7 pixels, and one of 0.2 is 54.
constexpr float kPixelsPerUnit = 540.f / 2.f; // the headless screen's width spans 2 normalised units

// Starts each test one frame into a run, on a carrier with enough endurance not to tire. The tests
// then play the finger frame by frame: every pointer event needs a Step after it before its effect
// can be checked.
class UserRidingTest : public RideFixture {
protected:
    void SetUp() override {
        AddFloor();
        carrier = StartRun({0, 0, 0}, [](Rideable& c) { c.endurance = 100; });
        Step();
    }
    // Holds the finger down, then drags it by the given normalised amounts, one per frame.
    void Drag(const std::vector<float>& steps) {
        // The middle of the 540 pixel width, which leaves equal room for drags to either side.
        float x = 270;
        Finger().PointerDown({x, 480});
        // Gives the press a frame of its own, so that the first drag is seen as a movement of a
        // finger already down.
        Step();
        for (float dx : steps) {
            // Positions add up and are not held to the screen: twenty drags of 0.2 end at 270 +
            // 1080 = 1350. The finger is never lifted here, so the rider stays mounted.
            x += dx * kPixelsPerUnit;
            Finger().PointerMove({x, 480});
            Step();
        }
    }
    float CarrierYaw() const {
        const glm::vec3 f = carrier->transform().Forward();
        // With x first, the angle is measured from the z axis towards x: straight ahead is 0 and a
        // turn to the right is positive, matching the sign of the drags.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    Rideable* carrier = nullptr;
};

struct SteerCase {
    const char* what;
    int level;
    std::vector<float> drags;
    float heading;
};

class SteeringTest : public UserRidingTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, HeadingFollowsTheDragWithinItsLimits) {
    const SteerCase& c = GetParam();
    model.Level = c.level;
    Drag(c.drags);
    EXPECT_NEAR(userRiding->TurnAngle(), c.heading, 0.01f) << c.what;
    EXPECT_NEAR(CarrierYaw(), c.heading, 0.05f) << c.what << ": the carrier takes the heading";
}

// Each frame closes a sixth of the remaining gap to the target. From 0 towards 15 degrees that
// gives 2.5, and the next frame adds 12.5 / 6 for about 4.58. The twenty hard drags are enough to
// settle on the limit of 50.
INSTANTIATE_TEST_SUITE_P(
    Drags, SteeringTest,
    ::testing::Values(
        SteerCase{"a 0.01 drag at 60 fps moves a sixth of the way to 15 degrees", 1, {0.01f}, 2.5f},
        SteerCase{"two such drags", 1, {0.01f, 0.01f}, 2.5f + (15 - 2.5f) / 6},
        SteerCase{"hard drags right stop at 50", 1, std::vector<float>(20, 0.2f), 50},
        SteerCase{"hard drags left stop at -50", 1, std::vector<float>(20, -0.2f), -50},
        SteerCase{"no steering on the first level", 0, std::vector<float>(20, 0.2f), 0}));

class SteerBackTest : public UserRidingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SteerBackTest, HoldingStillReturnsToStraightOnlyWithSteerBack) {
    globals.steerBack = GetParam();
    Drag(std::vector<float>(20, 0.2f));
    ASSERT_NEAR(userRiding->TurnAngle(), 50, 0.01f);
    // Six frames at 60 fps are 0.1 s, half the cooldown.
    Step(6); // within the 0.2 s cooldown
    EXPECT_NEAR(userRiding->TurnAngle(), 50, 0.01f) << "still within the cooldown";
    // Another second without movement, long past the cooldown, so a heading that still stands at
    // 50 is staying there for good.
    Step(60);
    if (GetParam())
        EXPECT_LT(userRiding->TurnAngle(), 10) << "held still past the cooldown, it drifts back";
    else
        EXPECT_NEAR(userRiding->TurnAngle(), 50, 0.01f) << "without steerBack it stays";
}

INSTANTIATE_TEST_SUITE_P(Switch, SteerBackTest, ::testing::Bool());

TEST_F(UserRidingTest, AReleaseWithinTheTapSafeTimeIsIgnoredAndForgotten) {
    rider->RideFound(carrier); // mounting again restarts the tap-safe time
    Finger().PointerDown({270, 480});
    Step(2);
    Finger().PointerUp();
    // The third frame since mounting, which is where the 0.05 s in the message comes from.
    Step();
    EXPECT_TRUE(IsState(*rider, Machine().ridingState)) << "released 0.05 s after mounting";
    Step(30);
    EXPECT_TRUE(IsState(*rider, Machine().ridingState)) << "the early release is not remembered";

    // More than half a second has passed since mounting, so the same short press is now accepted.
    HoldAndRelease(3);
    EXPECT_TRUE(IsState(*rider, Machine().seekingState)) << "a release after the tap-safe time jumps";
}

TEST_F(UserRidingTest, TheInputLockHidesTheRelease) {
    Finger().PointerDown({270, 480});
    Step(12);
    // Locked while the finger is down: the press has already been seen and only the release falls
    // under the lock.
    Controllers::GameController::INPUT_LOCK = true;
    Finger().PointerUp();
    Step();
    EXPECT_TRUE(IsState(*rider, Machine().ridingState));
}

TEST_F(UserRidingTest, ReleaseLaunchesForwardAndUpWithTheDefaultImpulse) {
    HoldAndRelease();
    ASSERT_TRUE(IsState(*rider, Machine().seekingState));
    EXPECT_FALSE(rider->body->IsKinematic());
    EXPECT_EQ(rider->Rideable(), carrier) << "the carrier just left is kept";
    EXPECT_EQ(carrier->Rider(), nullptr);
    EXPECT_TRUE(IsState(*carrier, carrier->stateMachine->noRiderState));
    EXPECT_EQ(rider->transform().Parent(), nullptr);

    // Calculated afresh from the carrier, so it can be asked for after the jump without launching
    // anyone again.
    const glm::vec3 impulse = seeking->LaunchImpulse(*carrier);
    EXPECT_NEAR(impulse.x, 0, 1e-4f);
    EXPECT_NEAR(impulse.y, 3.5355f, 1e-3f);
    EXPECT_NEAR(impulse.z, 7.0711f, 1e-3f);
    const glm::vec3 v = rider->body->Velocity();
    EXPECT_NEAR(v.x, 0, 0.01f);
    EXPECT_NEAR(v.z, 7.0711f, 0.01f) << "a body of 1 kg takes the impulse as its velocity";
    // At 9.81 gravity takes about 0.16 from the upward speed in one frame at 60 fps, so this
    // tolerance has room for a single frame but not for two. The forward speed is untouched by it
    // and is held to 0.01.
    EXPECT_NEAR(v.y, 3.5355f, 0.25f) << "less what gravity took since";

    carrier->launchPowerMultiplier = 2;
    EXPECT_NEAR(seeking->LaunchImpulse(*carrier).z, 14.142f, 1e-3f);
}

TEST_F(UserRidingTest, SlowMotionEasesDownAndLeavingRestoresTheScaleAtLaunch) {
    // Deliberately not 1, so that a landing which simply reset the scale to normal would fail the
    // test.
    Engine().Time().timeScale = 0.8;
    HoldAndRelease();
    ASSERT_TRUE(IsState(*rider, Machine().seekingState));
    Step();
    float previous = engine::Time::TimeScale();
    EXPECT_LT(previous, 0.8f);
    for (int i = 0; i < 30; ++i) {
        Step();
        // The small margin allows equal values once the scale has settled; it may never rise
        // during the flight.
        EXPECT_LE(engine::Time::TimeScale(), previous + 1e-6f);
        previous = engine::Time::TimeScale();
    }
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 1e-4f);

    ASSERT_TRUE(RunUntil([&] { return !IsState(*rider, Machine().seekingState); }, 1200));
    EXPECT_TRUE(IsState(*rider, Machine().fallState)) << "landed on the floor";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);
}

TEST_F(UserRidingTest, TheRingLiesAtItsHeightAheadOfTheRiderWhileFlying) {
    EXPECT_FALSE(aim->gameObject().ActiveSelf()) << "hidden until the flight";
    HoldAndRelease();
    Step(20);
    ASSERT_TRUE(aim->gameObject().ActiveSelf());
    // Makes sure the rider is well above the ring, so the height of 0.1 checked below cannot just
    // be the rider's own.
    ASSERT_GT(rider->transform().Position().y, 1);
    const glm::vec3 r = rider->transform().Position();
    const glm::vec3 centre = aim->Position();
    EXPECT_NEAR(centre.x, r.x, 1e-3f);
    // The looser tolerance covers one frame of flight: at 7.07 units a second that is 0.118 at
    // full speed, and less in slow motion.
    EXPECT_NEAR(centre.z, r.z + 3, 0.1f) << "aimOffset ahead (the rider moved since)";
    ASSERT_EQ(ringLine->PositionCount(), 36);
    EXPECT_TRUE(ringLine->useWorldSpace);
    for (int i = 0; i < 36; ++i) {
        const glm::vec3 p = ringLine->GetPosition(i);
        EXPECT_FLOAT_EQ(p.y, 0.1f);
        // Measured in the ground plane only, so each point must lie on a circle of radius 1 around
        // the ring's centre.
        EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(centre.x, centre.z)), 1, 1e-4f);
    }
    EXPECT_NEAR(ringLine->GetPosition(9).z, centre.z + 1, 1e-4f) << "point 9 of 36 lies at 90 degrees";
    EXPECT_LT(ringLine->material.textureOffset.x, 0) << "the texture scrolls";
    EXPECT_EQ(ringLine->material.textureOffset.y, 0);
}

// Adds free carriers to aim at and reads whether one is highlighted. They are given no speed, so
// their distances to the ring change only through the rider's flight.
class AimingTest : public UserRidingTest {
protected:
    Rideable* Standing(glm::vec3 at) {
        return SpawnCarrier(at, [](Rideable& c) { c.startSpeed = {0, 0}; });
    }
    bool Lit(const Rideable& c) const { return Color2(c) == Rideable::HighlightColor; }
};

// Tells apart two rules that often agree, nearest to the ring and nearest to the rider. The
// carriers stand so that the rules disagree while both are within reach, and the tap must take the
// one chosen by the ring.
TEST_F(AimingTest, TheFreeCarrierNearestTheRingCentreIsLitAndGrabbed) {
    Rideable* nearCentre = Standing({0, 0, 7});
    // Seen from the origin this one is about 6.5 away and the other 7, but it stands 1.2 to the
    // side of the flight line.
    Rideable* nearRider = Standing({1.2f, 0, 6.4f});
    Step();
    HoldAndRelease();
    int bothInside = 0;
    bool grabbed = false;
    for (int frame = 0; frame < 1200 && !grabbed; ++frame) {
        Step();
        std::vector<Rideable*> inside;
        // Repeats the search at the ring's centre with its radius of 1, so the test knows by
        // itself which carriers are candidates.
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(aim->Position(), 1, engine::Layers::GetMask("Rideable")))
            inside.push_back(c->gameObject().GetComponent<Rideable>());
        const bool both = std::count(inside.begin(), inside.end(), nearCentre) &&
                          std::count(inside.begin(), inside.end(), nearRider);
        // Frames with one carrier or none in the ring say nothing about the choice between them.
        if (!both) continue;
        ++bothInside;
        ASSERT_TRUE(Lit(*nearCentre)) << "frame " << frame;
        ASSERT_FALSE(Lit(*nearRider)) << "frame " << frame;
        const glm::vec3 r = rider->transform().Position();
        EXPECT_LT(glm::distance(r, nearRider->transform().Position()),
                  glm::distance(r, nearCentre->transform().Position()))
            << "the unlit one is the nearer to the rider";
        // Lets the highlight prove itself for five frames before the tap, which then ends the
        // loop.
        if (bothInside == 5) {
            Finger().PointerDown({270, 480});
            Step();
            grabbed = true;
        }
    }
    ASSERT_TRUE(grabbed);
    EXPECT_TRUE(IsState(*rider, Machine().ridingState));
    EXPECT_EQ(rider->Rideable(), nearCentre);
    EXPECT_EQ(nearCentre->Rider(), rider);
    EXPECT_TRUE(IsState(*nearCentre, nearCentre->stateMachine->hasRiderState));
    EXPECT_FALSE(nearCentre->CanRide());
    EXPECT_EQ(rider->transform().Parent(), nearCentre->rideAnchor);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    Step();
    EXPECT_EQ(Color2(*nearRider), kDefaultColor2) << "not highlighted: back to its own colour";
}

TEST_F(AimingTest, ACarrierThatCarriedTheUserIsNeverLitAgain) {
    seeking->aimOffset = 0.5f;
    // Without an impulse the rider comes down on the spot, and the ring, only 0.5 ahead, keeps the
    // old carrier within its radius of 1.
    carrier->launchPowerMultiplier = 0; // the rider drops onto the ring's own carrier
    Rideable* fresh = Standing({0.9f, 0, 1.4f});
    HoldAndRelease();
    const glm::vec3 s = carrier->transform().Position();
    // Placed only now, as the old carrier ran on while the finger was held. The fresh one ends 0.9
    // from the ring's centre and the old one 0.5, so by distance alone the old one would win.
    fresh->transform().SetPosition({s.x + 0.9f, 0, s.z + 0.5f});
    int litFresh = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_NE(Color2(*carrier), Rideable::HighlightColor) << "frame " << frame;
        // Adds one for each frame in which the fresh carrier is lit, which shows below that the
        // ring was searching at all.
        litFresh += Color2(*fresh) == Rideable::HighlightColor;
    }
    EXPECT_GT(litFresh, 0) << "the fresh one beside it is lit";
    Finger().PointerDown({270, 480});
    Step();
    EXPECT_EQ(rider->Rideable(), fresh);
}

TEST_F(AimingTest, ATapWithNoLitCarrierDoesNothing) {
    HoldAndRelease();
    Step(5);
    // The only carrier here is the one just left, so the tap finds nothing lit and the flight must
    // go on.
    Finger().PointerDown({270, 480});
    Step();
    EXPECT_TRUE(IsState(*rider, Machine().seekingState));
}

} // namespace
