/*
 * Drives single rigidbodies through a fixture-built scene and compares their velocity and pose
 * with values worked out by hand from the fixed step of 0.02 s. Each test builds bodies, changes
 * them through the body or its transform, advances time, then reads both sides back. RunSteps
 * counts physics steps, while Step advances one rendered frame, which may contain no physics step
 * in slow motion. Exact comparisons mark poses that must be copied or held; tolerances cover
 * integration and rounding.
 */
#include "engine/core/time.h"
#include "tests/engine/physics/physics_fixture.h"

#include <glm/geometric.hpp>

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::GameObject;

// Shared by the plain tests and, through ForceModes, by the parameterised ones, so both start from
// the same undisturbed ball.
class RigidbodyTest : public PhysicsFixture {
protected:
    // A ball out in space, free of gravity, so that only what the test does moves it.
    GameObject* FloatingBall(float mass) {
        GameObject* ball = MakeBall("Ball", {0, 10, 0}, 0.5f);
        BodyOf(ball).SetUseGravity(false);
        BodyOf(ball).SetMass(mass);
        // Spin must not decay by itself, or the torque test would measure damping as well as the
        // impulse.
        BodyOf(ball).SetAngularDrag(0);
        return ball;
    }
};

TEST_F(RigidbodyTest, FallWritesPosesBackToTheTransform) {
    GameObject* ball = MakeBall("Ball", {0, 100, 0}, 0.5f);
    RunSteps(50); // one second of semi-implicit steps: y drops by g * dt^2 * n(n+1)/2
    const double dt = engine::TimeState::kFixedStep;
    // With 50 steps of 0.02 s the drop is 9.81 * 0.0004 * 1275 = 5.003 m. The continuous formula
    // gives 4.905 m, far outside the tolerance, so this pins the integration order: velocity
    // first, then position with the new velocity.
    EXPECT_NEAR(ball->transform().Position().y, 100 - 9.81 * dt * dt * 50 * 51 / 2, 1e-3);
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -9.81f, 1e-3f);
    // Without interpolation the transform holds the body's own pose after a step, so exact
    // equality is required.
    EXPECT_EQ(BodyOf(ball).Position(), ball->transform().Position());
}

TEST_F(RigidbodyTest, SlowMotionSlowsTheFall) {
    GameObject* normal = MakeBall("Normal", {0, 100, 0}, 0.5f);
    GameObject* slow = MakeBall("Slow", {5, 100, 0}, 0.5f);
    RunFor(0.5);
    const float normalDrop = 100 - normal->transform().Position().y;
    // Position and velocity are both reset because placing a dynamic body through its transform
    // keeps its velocity; a leftover fall speed would spoil the comparison.
    normal->transform().SetPosition({0, 100, 0});
    BodyOf(normal).SetVelocity({0, 0, 0});
    slow->transform().SetPosition({5, 100, 0});
    BodyOf(slow).SetVelocity({0, 0, 0});
    engine::Time::SetTimeScale(0.5f);
    RunFor(0.5);
    const float slowDrop = 100 - slow->transform().Position().y;
    EXPECT_GT(normalDrop, 1.f);
    // Half the simulated time: about a quarter of the distance.
    EXPECT_NEAR(slowDrop / normalDrop, 0.25f, 0.05f);
    engine::Time::SetTimeScale(0.f);
    const glm::vec3 frozen = slow->transform().Position();
    // At scale zero no simulated time passes, so the pose must stay identical, not merely close.
    RunFor(0.5);
    EXPECT_EQ(slow->transform().Position(), frozen);
}

TEST_F(RigidbodyTest, InterpolationMovesTheTransformEveryFrameInSlowMotion) {
    GameObject* smooth = MakeBall("Smooth", {0, 100, 0}, 0.5f);
    BodyOf(smooth).SetInterpolation(true);
    GameObject* stepped = MakeBall("Stepped", {5, 100, 0}, 0.5f);
    RunSteps(5);
    engine::Time::SetTimeScale(0.25f); // a step every 4.8 frames
    // Counts frames in which the ball without interpolation does not move. Thirty frames at 4.8
    // frames per step contain 6 or 7 steps, leaving 23 or 24 still frames, hence the limit of 20
    // below.
    int steppedStill = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float smoothBefore = smooth->transform().Position().y;
        const float steppedBefore = stepped->transform().Position().y;
        Step();
        EXPECT_LT(smooth->transform().Position().y, smoothBefore) << "frame " << frame;
        if (stepped->transform().Position().y == steppedBefore) ++steppedStill;
        // Between the last two step poses, never ahead of the body.
        EXPECT_GE(smooth->transform().Position().y, BodyOf(smooth).Position().y);
    }
    EXPECT_GT(steppedStill, 20);
    // Interpolation may only affect the shown transform. Both bodies started at the same height
    // and took the same steps, so their simulated heights must agree.
    EXPECT_FLOAT_EQ(BodyOf(smooth).Position().y, BodyOf(stepped).Position().y);

    // A transform set by code is not overwritten by the interpolation: the body is placed there.
    smooth->transform().SetPosition({0, 50, 0});
    Step();
    EXPECT_FLOAT_EQ(smooth->transform().Position().y, 50.f);
    RunSteps(1);
    // The fall speed built up over roughly a dozen steps is about 2.4 m/s, or 0.05 m in one step,
    // so 0.1 leaves room for the step after the placement.
    EXPECT_NEAR(BodyOf(smooth).Position().y, 50.f, 0.1f);
    EXPECT_LE(smooth->transform().Position().y, 50.f);
}

TEST_F(RigidbodyTest, MovingADynamicTransformTeleportsTheBodyKeepingItsVelocity) {
    GameObject* ball = MakeBall("Ball", {0, 100, 0}, 0.5f);
    RunSteps(10);
    const float vy = BodyOf(ball).Velocity().y;
    ball->transform().SetPosition({7, 50, 0});
    RunSteps(1);
    EXPECT_FLOAT_EQ(ball->transform().Position().x, 7.f);
    // After ten steps vy is about -1.962 m/s. The next step adds gravity before moving, so the
    // ball goes down 2.158 * 0.02 = 0.043 m from 50. A teleport that cleared the velocity would
    // move it only 0.004 m.
    EXPECT_NEAR(ball->transform().Position().y, 50 + (vy - 9.81f * 0.02f) * 0.02f, 1e-4f);
}

// Moves its body forward at a steady speed in every physics step.
class MoveForward : public engine::Behaviour {
public:
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody>();
        // The target starts from the body's position, not the transform's, so steps add up without
        // depending on when the transform is written. At 2 m/s each step asks for 0.04 m, given
        // that the delta time here is the fixed step.
        body->MovePosition(body->Position() + transform().Forward() * speed * engine::Time::DeltaTime());
    }
    float speed = 2.f; // metres per second
};

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject* pusher = MakeBox("Pusher", {0, 0.5f, 0}, {1, 1, 1}, Body::Kinematic);
    pusher->AddComponent<MoveForward>();
    // The facing sides are 0.6 m apart, so the pusher reaches the crate after about 15 of the 50
    // steps. Nothing supports the crate, hence no gravity.
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 1.6f}, {1, 1, 1}, Body::Dynamic);
    BodyOf(crate).SetUseGravity(false);
    RunSteps(50);
    EXPECT_NEAR(pusher->transform().Position().z, 2.f, 0.05f);
    EXPECT_EQ(BodyOf(pusher).Position(), pusher->transform().Position());
    EXPECT_NEAR(BodyOf(pusher).Velocity().z, 2.f, 1e-3f);
    // Touching centres are 1 m apart; 0.9 allows a little overlap but fails if the pusher passes
    // through.
    EXPECT_GT(crate->transform().Position().z, pusher->transform().Position().z + 0.9f);

    // Moved by its transform instead, it follows that.
    pusher->GetComponent<MoveForward>()->SetEnabled(false);
    pusher->transform().SetPosition({0, 0.5f, -5});
    RunSteps(1);
    EXPECT_EQ(BodyOf(pusher).Position(), glm::vec3(0, 0.5f, -5));
}

TEST_F(RigidbodyTest, MovePositionOfAKinematicBodyArrivesAfterTheStep) {
    GameObject* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    RunSteps(1);
    BodyOf(box).MovePosition({0, 0, 0.1f});
    BodyOf(box).MoveRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    // The move is only a request until the next step runs, so the transform has not changed yet.
    EXPECT_EQ(box->transform().Position(), glm::vec3(0, 0, 0));
    RunSteps(1);
    EXPECT_NEAR(box->transform().Position().z, 0.1f, 1e-6f);
    // The velocity is derived from the distance covered in the step: 0.1 m in 0.02 s is 5 m/s. The
    // quarter turn likewise gives about 78.5 rad/s and carries forward from +z to +x.
    EXPECT_NEAR(BodyOf(box).Velocity().z, 0.1f / 0.02f, 1e-3f);
    EXPECT_NEAR(BodyOf(box).AngularVelocity().y, glm::radians(90.f) / 0.02f, 1e-2f);
    EXPECT_NEAR(glm::dot(box->transform().Forward(), glm::vec3(1, 0, 0)), 1.f, 1e-5f);
    RunSteps(1); // no move: at rest
    EXPECT_NEAR(glm::length(BodyOf(box).Velocity()), 0.f, 1e-4f);

    // Placed far away it arrives without a velocity; moved through its transform, it sweeps.
    BodyOf(box).SetPosition({50, 0, 0});
    RunSteps(1);
    EXPECT_EQ(box->transform().Position(), glm::vec3(50, 0, 0));
    EXPECT_NEAR(glm::length(BodyOf(box).Velocity()), 0.f, 1e-4f);
    // One metre in a single step reads as 50 m/s, whereas the 50 m jump by SetPosition above read
    // as zero.
    box->transform().SetPosition({50, 0, 1});
    RunSteps(1);
    EXPECT_NEAR(BodyOf(box).Velocity().z, 1.f / 0.02f, 1e-2f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float expectedVelocity; // after one step, for a push of 4 along x
};

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepOfAPushGivesTheVelocityOfItsMode) {
    const ForceCase& c = GetParam();
    GameObject* ball = FloatingBall(c.mass);
    RunSteps(1);
    BodyOf(ball).AddForce({4, 0, 0}, c.mode);
    RunSteps(1);
    EXPECT_NEAR(BodyOf(ball).Velocity().x, c.expectedVelocity, 1e-4f);
    RunSteps(1); // forces last one step, impulses are once
    EXPECT_NEAR(BodyOf(ball).Velocity().x, c.expectedVelocity, 1e-4f);
}

// A mass of 2 keeps the four results apart: 0.04, 0.08, 2 and 4 m/s. With a mass of 1, Force would
// equal Acceleration and Impulse would equal VelocityChange.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 2.f, 4.f / 2.f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2.f,
                                                     4.f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2.f, 2.f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2.f, 4.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TorqueImpulseSpinsUnlessRotationIsFrozen) {
    GameObject* free = FloatingBall(1.f);
    GameObject* frozen = MakeBall("Frozen", {5, 10, 0}, 0.5f);
    BodyOf(frozen).SetUseGravity(false);
    BodyOf(frozen).SetConstraints(engine::kFreezeRotation);
    RunSteps(1);
    BodyOf(free).AddTorque({0, 1, 0}, ForceMode::Impulse);
    BodyOf(frozen).AddTorque({0, 1, 0}, ForceMode::Impulse);
    RunSteps(10);
    EXPECT_GT(BodyOf(free).AngularVelocity().y, 1.f);
    // A dot product below 0.99 means a turn of more than about 8 degrees. Even 1 rad/s over the
    // ten steps gives 11 degrees, so the bound follows from the spin checked above.
    EXPECT_LT(glm::dot(free->transform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
    EXPECT_EQ(BodyOf(frozen).AngularVelocity(), glm::vec3(0.f));
    EXPECT_NEAR(glm::dot(frozen->transform().Forward(), glm::vec3(0, 0, 1)), 1.f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenPositionAxisStaysPut) {
    GameObject* ball = FloatingBall(1.f);
    // Gravity is switched back on so that the constraint alone has to hold the height. Sideways
    // motion stays free: 1 m/s for 20 steps covers 0.4 m.
    BodyOf(ball).SetUseGravity(true);
    BodyOf(ball).SetConstraints(engine::kFreezePositionY);
    BodyOf(ball).AddForce({1, 0, 0}, ForceMode::VelocityChange);
    RunSteps(20);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, 10.f);
    EXPECT_GT(ball->transform().Position().x, 0.3f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyByItsStepFactor) {
    GameObject* ball = FloatingBall(1.f);
    BodyOf(ball).SetDrag(5.f);
    BodyOf(ball).SetVelocity({10, 0, 0});
    RunSteps(1);
    // The factor divides: 10 / 1.1 = 9.091. Multiplying by 1 - 0.1 would give 9.0 and fail.
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 10.f / (1 + 5.f * 0.02f), 1e-3f);
}

TEST_F(RigidbodyTest, TurningDynamicStartsAtRestAndAnImpulseLaunches) {
    GameObject* rider = MakeBall("Rider", {0, 1, 0}, 0.3f, Body::Kinematic);
    for (int frame = 0; frame < 30; ++frame) {
        rider->transform().Translate({0, 0, 0.1f}, engine::Space::World);
        Step();
    }
    // A physics step spans 1.2 frames, so it sweeps one or two moves of 0.1 m and reads 5 or 10
    // m/s. This makes sure there is a carried velocity for the switch to dynamic to drop.
    ASSERT_GT(BodyOf(rider).Velocity().z, 4.f);
    BodyOf(rider).SetKinematic(false);
    EXPECT_EQ(BodyOf(rider).Velocity(), glm::vec3(0.f));
    BodyOf(rider).AddForce({0, 3.54f, 7.07f}, ForceMode::Impulse);
    // Read before any step: an impulse changes the velocity at once.
    EXPECT_NEAR(BodyOf(rider).Velocity().z, 7.07f, 1e-4f);
    const float z = rider->transform().Position().z;
    RunSteps(10);
    EXPECT_NEAR(rider->transform().Position().z, z + 7.07f * 0.2f, 1e-3f);

    // And back: a kinematic body ignores forces and stays where its transform is.
    BodyOf(rider).SetKinematic(true);
    BodyOf(rider).AddForce({0, 100, 0}, ForceMode::Impulse);
    const glm::vec3 held = rider->transform().Position();
    RunSteps(10);
    EXPECT_EQ(rider->transform().Position(), held);
}

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWokenOrPushed) {
    GameObject* ball = MakeBall("Ball", {0, 10, 0}, 0.5f);
    RunSteps(1);
    BodyOf(ball).Sleep();
    EXPECT_TRUE(BodyOf(ball).IsSleeping());
    const float y = ball->transform().Position().y;
    RunSteps(10);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, y);
    BodyOf(ball).WakeUp();
    EXPECT_FALSE(BodyOf(ball).IsSleeping());
    RunSteps(10);
    EXPECT_LT(ball->transform().Position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, SleeperWakesWhenItsSupportGoesOrMoves) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* shelf = MakeBox("Shelf", {20, -0.5f, 0}, {10, 1, 10});
    GameObject* first = MakeBall("First", {0, 0.5f, 0}, 0.5f);
    GameObject* second = MakeBall("Second", {20, 0.5f, 0}, 0.5f);
    // Both balls must really be asleep first, otherwise their later fall would prove nothing about
    // waking.
    ASSERT_TRUE(RunUntil([&] { return BodyOf(first).IsSleeping() && BodyOf(second).IsSleeping(); }, 600));

    floor->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    shelf->transform().SetPosition({20, -5, 0});
    RunFor(0.5);
    // Half a second of free fall takes a ball from 0.5 to about -0.78. The moved shelf's top is at
    // -4.5, so it does not catch the second ball in that time.
    EXPECT_LT(first->transform().Position().y, -0.5f);
    EXPECT_LT(second->transform().Position().y, -0.5f);
}

TEST_F(RigidbodyTest, VelocitySetWhileDisabledIsKeptForTheNextEnable) {
    GameObject* ball = FloatingBall(1.f);
    BodyOf(ball).SetVelocity({0, 0, 3});
    BodyOf(ball).SetEnabled(false);
    EXPECT_EQ(BodyOf(ball).Velocity(), glm::vec3(0, 0, 3));
    BodyOf(ball).SetVelocity({1, 0, 0});
    BodyOf(ball).SetEnabled(true);
    RunSteps(5);
    // Five steps at 1 m/s cover 0.1 m, so the velocity set while disabled has replaced the earlier
    // one along z.
    EXPECT_NEAR(ball->transform().Position().x, 0.1f, 1e-4f);
}

} // namespace
} // namespace physics_test
