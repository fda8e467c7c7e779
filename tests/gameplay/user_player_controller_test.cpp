// The user rider controller: the hidden model before the level is built, the starting carrier, the run,
// the cameras at the level's end and the video-mode opening.
#include "tests/gameplay/ride_fixture.h"

#include <glm/geometric.hpp>

namespace {

using Gameplay::Rideable;
using Models::GameState;
using testing_support::RideFixture;

// Lays the floor before each test and leaves the rider to the test itself, because video mode has
// to be chosen before the rider is spawned. Tests then step the engine and drive the controller,
// with PreGo seating the rider and Go starting the run, or finish the level directly on the model
// to watch the cameras react.
class UserPlayerControllerTest : public RideFixture {
protected:
    void SetUp() override { AddFloor(); }
    // Returns the priority itself, where 0 means not shown; callers compare it with kShownPriority
    // or test for above zero.
    int Shown(engine::VirtualCamera* cam) const { return cam->Priority(); }
};

// Walks through the three phases in the order the game uses them: waiting with the model hidden,
// seated on an idle carrier after PreGo, and running after Go.
TEST_F(UserPlayerControllerTest, TheModelIsHiddenUntilTheLevelIsBuiltThenTheRunStarts) {
    SpawnRider(true, {0, 1.6f, 0});
    EXPECT_TRUE(rider->isUserControlled);
    Step();
    // Only the object holding the animator is switched off. The rider's own object stays active,
    // as checked next.
    EXPECT_FALSE(rider->animator->gameObject().ActiveSelf()) << "hidden from the first frame";
    EXPECT_TRUE(rider->gameObject().ActiveSelf());
    Step(10);
    EXPECT_FALSE(rider->animator->gameObject().ActiveSelf());

    userController->PreGo(CarrierTemplate({0, 0, 0}));
    Rideable* start = userController->startingRide;
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(rider->animator->gameObject().ActiveSelf());
    EXPECT_TRUE(IsState(*rider, Machine().ridingIdleState));
    EXPECT_TRUE(IsState(*start, start->stateMachine->idleState));
    EXPECT_EQ(start->Rider(), rider);
    // The carrier is taken while it idles, so it must not be offered to another rider.
    EXPECT_FALSE(start->CanRide());
    Step(30);
    EXPECT_EQ(rider->transform().Parent(), start->rideAnchor);
    // Compared exactly after 30 frames, so even a slow drift of the rider against the seat would
    // be caught.
    EXPECT_EQ(rider->transform().LocalPosition(), glm::vec3(0)) << "pinned to the seat";
    EXPECT_FALSE(rider->gameObject().GetComponent<engine::NavMeshObstacle>()->Enabled());
    EXPECT_FALSE(endurance->IsActive()) << "the countdown waits for the run";

    userController->Go();
    EXPECT_TRUE(IsState(*rider, Machine().ridingState));
    EXPECT_TRUE(IsState(*start, start->stateMachine->hasRiderState));
    EXPECT_TRUE(endurance->IsActive());
    // Remembered after Go, so that only movement made by the run itself counts.
    const float z = start->transform().Position().z;
    Step(6);
    EXPECT_GT(start->transform().Position().z, z) << "the carrier runs";
}

TEST_F(UserPlayerControllerTest, AFailedLevelShowsTheFailCameraWhateverWasShown) {
    SpawnRider(true);
    Step();
    // Shows the win camera first, so the test proves that the failure takes it down again and does
    // not merely raise its own camera.
    cameras->ActivateWinCam();
    model.FinishLevel(false, 1);
    EXPECT_EQ(Shown(cameras->failCam), Controllers::CameraController::kShownPriority);
    EXPECT_EQ(Shown(cameras->winCam), 0);
    EXPECT_FALSE(userController->FinishFx->IsPlaying());
}

struct CompletedCase {
    bool video;
    bool winCam;
};

class CompletedTest : public UserPlayerControllerTest, public ::testing::WithParamInterface<CompletedCase> {};

TEST_P(CompletedTest, ACompletedLevelPlaysTheFinishEffectAndShowsTheWinCameraOutsideVideoMode) {
    // Set before the spawn, so the rider starts up with the mode already chosen.
    controller->CPI_VIDEO = GetParam().video;
    SpawnRider(true);
    Step(2);
    // Stops the test if the follow camera was not up beforehand, since the last check depends on
    // the switch away from it, or on its absence.
    ASSERT_EQ(Shown(cameras->followCam), Controllers::CameraController::kShownPriority);
    model.FinishLevel(true, 1);
    EXPECT_TRUE(userController->FinishFx->IsPlaying());
    EXPECT_EQ(Shown(cameras->winCam) > 0, GetParam().winCam);
    // One of the two cameras is shown in each case: in video mode the follow camera stays up,
    // otherwise the win camera replaces it.
    EXPECT_EQ(Shown(cameras->followCam) > 0, !GetParam().winCam);
}

INSTANTIATE_TEST_SUITE_P(Modes, CompletedTest,
                         ::testing::Values(CompletedCase{false, true}, CompletedCase{true, false}));

class VideoModeTest : public UserPlayerControllerTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the floor has to be asked for explicitly.
        UserPlayerControllerTest::SetUp();
        controller->CPI_VIDEO = true;
        // Spawned well away from the origin on purpose: the waiting place at z = -10 can then only
        // come from the opening, not from the spawn point.
        SpawnRider(true, {4, 0, 4});
        Step();
    }
};

TEST_F(VideoModeTest, TheRiderWaitsBehindTheOriginWithItsShoesOn) {
    EXPECT_EQ(rider->transform().Position(), glm::vec3(0, 0, -10));
    EXPECT_TRUE(rider->shoeL->gameObject().ActiveSelf());
    EXPECT_TRUE(rider->shoeR->gameObject().ActiveSelf());
    EXPECT_TRUE(rider->animator->gameObject().ActiveSelf());
    EXPECT_TRUE(IsState(*rider, Machine().emptyState));
    userController->PreGo(CarrierTemplate({0, 0, 0}));
    EXPECT_EQ(userController->startingRide, nullptr) << "nothing is seated before the opening";
}

// Follows the opening along its timeline: one second in for the carriers, just past three seconds
// for the walk and the shoes, then the spawn flag, and at last the ride. The shared clock makes
// the order of the waits matter.
TEST_F(VideoModeTest, TheOpeningKnocksTheShoesAwayAndEndsOnANewCarrier) {
    Rideable* waiting = SpawnCarrier({3, 0, 5});
    Rideable* carrying = SpawnCarrier({-3, 0, 5});
    Gameplay::Player* dummy = SpawnRider(false, {-3, 1.6f, 5});
    Step();
    // Seated before Go, so one carrier has a rider and the other has none when the opening begins.
    dummy->RideFound(carrying);
    userController->Go();
    EXPECT_TRUE(IsState(*rider, Machine().sceneStartState));
    RunFor(1);
    EXPECT_NEAR(waiting->transform().Position().z, 5, 0.05f) << "riderless carriers wait for the spawn flag";
    EXPECT_GT(carrying->transform().Position().z, 6) << "one with a computer rider walks regardless";
    // Brings the total to 3.1 s, just past the end of the 3 s walk from z = -10 to -5, while the
    // loose parts are still rising.
    RunFor(2.1);
    EXPECT_NEAR(rider->transform().Position().z, -5, 0.01f) << "walked to z = -5 in 3 s";
    for (engine::Transform* part : {rider->heel, rider->shoeL, rider->shoeR}) {
        EXPECT_EQ(part->Parent(), nullptr) << part->gameObject().Name();
        auto* body = part->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << part->gameObject().Name();
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_GT(body->Velocity().y, 0) << part->gameObject().Name() << " flies upward";
    }
    // Checked before the wait below, so that the wait really observes the flag being raised.
    EXPECT_FALSE(controller->CPI_SPAWN_FLAG);
    ASSERT_TRUE(RunUntil([&] { return controller->CPI_SPAWN_FLAG; }, 300));
    RunFor(1);
    EXPECT_GT(waiting->transform().Position().z, 5.5f) << "the flag sets them walking";
    ASSERT_TRUE(RunUntil([&] { return IsState(*rider, Machine().ridingState); }, 300));
    Rideable* ride = rider->Rideable();
    ASSERT_NE(ride, nullptr);
    // Together with the null check this shows that the rider ended on some other carrier than the
    // one that stood waiting.
    EXPECT_NE(ride, waiting);
    EXPECT_TRUE(IsState(*ride, ride->stateMachine->hasRiderState));
    EXPECT_EQ(Shown(cameras->followCam), Controllers::CameraController::kShownPriority);
}

TEST_F(VideoModeTest, TheFinishLineEndsInAKiss) {
    AddFinish(2);
    Rideable* c = SpawnCarrier({0, 0, 0}, [](Rideable& r) { r.endurance = 100; });
    Step();
    // Seats the rider directly and skips the opening, as only the finish is of interest here.
    rider->RideFound(c);
    ASSERT_TRUE(RunUntil([&] { return IsState(*rider, Machine().kissState); }, 300));
    EXPECT_TRUE(IsState(*c, c->stateMachine->kissState));
    EXPECT_EQ(c->Rider(), nullptr);
    RunFor(2.5);
    EXPECT_TRUE(userController->KissFx->IsPlaying());
    // Worked out from the carrier's own axes, so the spot holds whatever way it faces; it lies
    // about 0.44 units from the carrier.
    const glm::vec3 front =
        c->transform().Position() + c->transform().Forward() * 0.43f + c->transform().Right() * 0.1f;
    EXPECT_LT(glm::distance(rider->transform().Position(), front), 0.05f)
        << "it stands in front of the carrier";
    // Exactly opposite directions give -1, and the limit of -0.99 allows about 8 degrees of error.
    EXPECT_LT(glm::dot(rider->transform().Forward(), c->transform().Forward()), -0.99f) << "facing it";
    ASSERT_TRUE(RunUntil([&] { return model.State != GameState::Game; }, 300));
    EXPECT_EQ(model.State, GameState::LevelCompleted);
}

} // namespace
