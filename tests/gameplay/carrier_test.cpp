// The carrier: carrying the user's rider (speed, coins, endurance), contacts, the finish and stop spots,
// the highlight, and a seat that is already taken.
#include "tests/gameplay/ride_fixture.h"

#include "gameplay/animator_ex.h"

#include <glm/geometric.hpp>

namespace {

using Gameplay::Rideable;
using testing_support::RideFixture;

class CarrierTest : public RideFixture {
protected:
    void SetUp() override { AddFloor(); }
    // The user's rider on a carrier at the origin, the run started `frames` frames ago.
    Rideable* Ride(std::function<void(Rideable&)> tweak, int frames = 1) {
        // The run starts before the clock is read and before any requested frame, so mountedAt is
        // the moment of mounting. Tests that measure times from it pass 0 frames.
        Rideable* c = StartRun({0, 0, 0}, std::move(tweak));
        mountedAt = engine::Time::TimeSinceStart();
        Step(frames);
        return c;
    }
    // Zero for both start speeds keeps the carrier where it is put.
    Rideable* Standing(glm::vec3 at) {
        return SpawnCarrier(at, [](Rideable& c) { c.startSpeed = {0, 0}; });
    }
    double mountedAt = 0;
};

TEST_F(CarrierTest, CoinsDropAtTheIncomeRateAndPayOneEachOnArrival) {
    // Ten seconds of endurance outlast the 3.5 s run, so tiring cannot cut the income short. Coins
    // are due at 1, 2 and 3 s.
    Rideable* c = Ride([](Rideable& r) { r.endurance = 10; }, 0);
    RunFor(3.5);
    ASSERT_EQ(coinTimes.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(coinTimes[i] - mountedAt, static_cast<double>(i + 1), 4.5 / 60)
            << "coin " << i
            << ": a second after the last, give or take the frame that crosses it and the coin's first frame";
    EXPECT_EQ(worldToUi->InFlight(), 3u) << "each coin is handed to the flight to the counter";

    // Reads the balance first, so the check covers just the coin paid here and not any that
    // arrived earlier.
    const int before = model.LevelMoney;
    c->AddCoin(nullptr);
    EXPECT_EQ(model.LevelMoney, before + 1);
}

TEST_F(CarrierTest, MountingStartsTheEnduranceCountdownAndTheRideEffect) {
    // Thirty frames are half a second, which leaves 3 - 0.5 = 2.5 s on the countdown.
    Rideable* c = Ride([](Rideable& r) { r.endurance = 3; }, 30);
    EXPECT_TRUE(endurance->IsActive());
    EXPECT_FLOAT_EQ(endurance->TotalTime(), 3);
    EXPECT_NEAR(endurance->TimeLeft(), 2.5f, 0.02f);
    EXPECT_TRUE(c->rideFx->emission.enabled);
    EXPECT_FALSE(c->agent->Enabled()) << "the state moves the carrier itself";
    EXPECT_TRUE(c->stepsFx->IsPlaying()) << "carrying counts as moving whatever the agent says";
}

TEST_F(CarrierTest, TheCarrierSlowsInTheWarningWindowAndTiresAtTheEnd) {
    Rideable* c = Ride([](Rideable& r) { r.endurance = 5; }, 0);
    // Pairs of seconds into the ride and the expected share of full speed. The two reduced values
    // fit a straight fall from 1 at 2.5 s to 0.4 at 5 s: at 3.75 s that is 1 - 0.6 * 0.5 = 0.7,
    // and at 4.5 s it is 1 - 0.6 * 0.8 = 0.52.
    const std::pair<double, float> cases[] = {{1.0, 1.f}, {2.0, 1.f}, {3.75, 0.7f}, {4.5, 0.52f}};
    const float dt = 1.f / 60;
    for (auto [at, factor] : cases) {
        // Steps up to each time in turn, so the cases must be in ascending order. The small margin
        // stops a rounding error in the clock from costing an extra frame.
        while (engine::Time::TimeSinceStart() - mountedAt < at - 1e-6)
            Step();
        const float z = c->transform().Position().z;
        Step();
        // The speed is the distance covered in one frame divided by the frame time, with 4 units
        // per second as the full speed.
        EXPECT_NEAR((c->transform().Position().z - z) / dt, 4 * factor, 0.06f) << at << " s into the ride";
    }
    ASSERT_TRUE(RunUntil([&] { return !IsState(*c, c->stateMachine->hasRiderState); }, 60));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - mountedAt, 5, 1.5 / 60);
    EXPECT_TRUE(IsState(*c, c->stateMachine->tiredState));
    EXPECT_TRUE(IsState(*rider, Machine().seekingState)) << "the tired carrier launches its rider";
    EXPECT_EQ(rider->Rideable(), c) << "the launch is computed from the carrier left";
    EXPECT_EQ(c->Rider(), nullptr);
    EXPECT_FALSE(endurance->IsActive());
    EXPECT_FALSE(c->rideFx->emission.enabled);
    EXPECT_TRUE(c->agent->Enabled());
}

struct SpeedCase {
    float rideSpeed;
    float animationSpeed;
};

class AnimationSpeedTest : public CarrierTest, public ::testing::WithParamInterface<SpeedCase> {};

// The rows fit 0.3 + 1.7 * speed / 8, held at 2 from speed 8 upwards: speed 4 gives 0.3 + 0.85 =
// 1.15, and speed 10 still gives 2.
TEST_P(AnimationSpeedTest, RideSpeedMapsOntoTheAnimationSpeed) {
    const SpeedCase c = GetParam();
    Rideable* carrier = Ride([&](Rideable& r) {
        r.rideSpeed = c.rideSpeed;
        r.endurance = 10;
    });
    EXPECT_NEAR(carrier->animator->GetFloat("Speed"), c.animationSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimationSpeedTest,
                         ::testing::Values(SpeedCase{4, 1.15f}, SpeedCase{0, 0.3f}, SpeedCase{10, 2},
                                           SpeedCase{8, 2}));

struct BumpCase {
    float gap;     // between the two carriers' boxes; the ride closes it at 4 units per second
    bool jumpsOff; // the contact comes after the 0.5 s immunity
};

class BumpTest : public CarrierTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BumpTest, AnotherCarrierBumpedAfterTheImmunityMakesTheRiderJumpOff) {
    const BumpCase b = GetParam();
    // The 0.8 makes up for the two boxes, half a depth of 0.4 from each, so gap is the free space
    // between them.
    Rideable* other = Standing({0, 0, 0.8f + b.gap});
    Rideable* c = Ride([](Rideable& r) { r.endurance = 10; }, 0);
    // Long enough for either contact to happen and take effect. A contact that began within the
    // immunity must stay ignored after the immunity has run out, although the carriers still
    // touch.
    RunFor(1.2);
    if (b.jumpsOff) {
        EXPECT_TRUE(IsState(*rider, Machine().seekingState));
        EXPECT_TRUE(IsState(*c, c->stateMachine->noRiderState)) << "released, it walks on riderless";
        EXPECT_EQ(rider->Rideable(), c);
    } else {
        EXPECT_TRUE(IsState(*rider, Machine().ridingState)) << "the contact began within the immunity";
        EXPECT_TRUE(IsState(*c, c->stateMachine->hasRiderState));
    }
    EXPECT_TRUE(IsState(*other, other->stateMachine->noRiderState)) << "the bumped carrier ignores it";
}

// At 4 units per second the gaps close after 1.6 / 4 = 0.4 s and 2.4 / 4 = 0.6 s, one on each side
// of the 0.5 s limit.
INSTANTIATE_TEST_SUITE_P(Gaps, BumpTest, ::testing::Values(BumpCase{1.6f, false}, BumpCase{2.4f, true}));

TEST_F(CarrierTest, AFrontalObstacleFellsTheRider) {
    AddObstacle({0, 0.5f, 3.5f}, {4, 1, 1});
    Rideable* c = Ride([](Rideable& r) { r.endurance = 10; }, 0);
    ASSERT_TRUE(RunUntil([&] { return !IsState(*c, c->stateMachine->hasRiderState); }, 120));
    EXPECT_TRUE(IsState(*c, c->stateMachine->collisionState));
    EXPECT_TRUE(IsState(*rider, Machine().fallOffState));
    EXPECT_TRUE(fallOff->enteredWithCarrier) << "the fall-off is entered while the rider names its carrier";
    EXPECT_EQ(rider->Rideable(), nullptr) << "and it is cleared afterwards";
    EXPECT_EQ(c->Rider(), nullptr);
    EXPECT_TRUE(rider->body->IsKinematic());
    EXPECT_EQ(rider->transform().Parent(), nullptr);
    // The time and place of the hit are noted as soon as the state changes; the delay before
    // failing and the length of the fall are measured from them.
    const double hitAt = engine::Time::RealtimeSinceStartup();
    const glm::vec3 p = rider->transform().Position();

    ASSERT_TRUE(RunUntil([&] { return model.State == Models::GameState::LevelFailed; }, 120));
    EXPECT_NEAR(endedAt.back() - hitAt, 1, 1.5 / 60) << "the level fails a second later";
    const glm::vec3 landed = rider->transform().Position();
    EXPECT_NEAR(landed.y, 0, 1e-3f);
    EXPECT_NEAR(landed.z - p.z, 2.95f, 0.06f) << "it lands forwardFallDistance ahead of where it was hit";
    EXPECT_NEAR(rider->transform().EulerAngles().z, 9, 0.1f);
    EXPECT_EQ(cameras->failCam->Priority(), Controllers::CameraController::kShownPriority);
}

TEST_F(CarrierTest, AnObstacleTouchedSidewaysDoesNotFellTheRider) {
    // With this off, the angle is expected to stay where the drag leaves it once the finger stops
    // moving, so the carrier keeps heading for the wall.
    globals.steerBack = false;
    // The wall runs along z from -20 to 60, so the carrier, starting at z 0, can meet its side but
    // not its end.
    AddObstacle({3, 0.5f, 20}, {1, 1, 80});
    Rideable* c = Ride([](Rideable& r) { r.endurance = 10; }, 0);
    Finger().PointerDown({270, 480});
    Step();
    // Moves the finger 50 pixels a frame for 20 frames. The turn angle is expected to stand at 50
    // afterwards.
    for (int i = 0; i < 20; ++i) {
        Finger().PointerMove({270 + 50.f * static_cast<float>(i + 1), 480});
        Step();
    }
    ASSERT_NEAR(userRiding->TurnAngle(), 50, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return c->transform().Position().x > 2.6f; }, 120)) << "it reaches the wall";
    RunFor(0.5);
    EXPECT_TRUE(IsState(*c, c->stateMachine->hasRiderState)) << "a contact normal with z 0 is ignored";
    EXPECT_TRUE(IsState(*rider, Machine().ridingState));
}

TEST_F(CarrierTest, AHighlightLastsOneFrame) {
    Rideable* c = Standing({3, 0, 3});
    Step();
    EXPECT_EQ(Color2(*c), kDefaultColor2);
    // The highlight shows in the next frame and then lapses, so a carrier that should stay lit has
    // to be highlighted again for each frame.
    c->Highlight();
    Step();
    EXPECT_EQ(Color2(*c), Rideable::HighlightColor);
    Step();
    EXPECT_EQ(Color2(*c), kDefaultColor2) << "not highlighted in this frame";
}

TEST_F(CarrierTest, ARiderlessCarrierWalksForwardAndStopsItsStepsWhenAtRest) {
    // Equal values for both start speeds fix the speed at 2, so one second covers about 2 units at
    // most.
    Rideable* walking = SpawnCarrier({-3, 0, 0}, [](Rideable& c) { c.startSpeed = {2, 2}; });
    Rideable* resting = Standing({3, 0, 0});
    RunFor(1);
    EXPECT_GT(walking->transform().Position().z, 1.2f) << "it walks along the world forward axis";
    EXPECT_NEAR(walking->transform().Position().x, -3, 0.1f);
    EXPECT_TRUE(walking->stepsFx->IsPlaying());
    EXPECT_FALSE(resting->stepsFx->IsPlaying());
}

TEST_F(CarrierTest, TriggerAnimationClearsEveryPendingTrigger) {
    Rideable* c = Standing({3, 0, 3});
    // Two triggers are left pending with no frame in between, since a frame could let the animator
    // use them up before they are cleared.
    c->animator->SetTrigger("Run");
    c->animator->SetTrigger("Clap");
    Gameplay::AnimatorEx::TriggerAnimation(*c->animator, Gameplay::RideableStateBase::CarryTrigger);
    EXPECT_FALSE(c->animator->GetBool("Run"));
    EXPECT_FALSE(c->animator->GetBool("Clap"));
    EXPECT_TRUE(c->animator->GetBool("Carry"));
}

TEST_F(CarrierTest, ARiderlessCarrierCrossingTheFinishLooksForAStopSpot) {
    AddFinish(3);
    Gameplay::RideStopSpot* spot = AddSpot({-3, 0, 8});
    Rideable* c = SpawnCarrier({-3, 0, 0}, [](Rideable& r) { r.startSpeed = {3, 3}; });
    // The spot is claimed on entering the search, well before the carrier gets there, so no other
    // carrier can head for it in the meantime.
    ASSERT_TRUE(RunUntil([&] { return IsState(*c, c->stateMachine->spotSearchState); }, 120));
    EXPECT_FALSE(c->CanRide());
    EXPECT_TRUE(spot->Occupied);
    ASSERT_TRUE(RunUntil([&] { return IsState(*c, c->stateMachine->clapState); }, 600));
    EXPECT_LT(glm::distance(c->transform().Position(), spot->transform().Position()), 0.4f);
    EXPECT_FALSE(c->agent->Enabled());
    EXPECT_FALSE(c->body->IsKinematic());
    RunFor(2);
    glm::vec3 toFinish =
        engine::Engine::Current().FindWithTag("Finish")->transform().Position() - c->transform().Position();
    // The height difference is dropped, because the carrier turns about the vertical and a sloping
    // direction would spoil the comparison.
    toFinish.y = 0;
    EXPECT_GT(glm::dot(c->transform().Forward(), glm::normalize(toFinish)), 0.99f)
        << "it turns to face the finish behind it";
}

TEST_F(CarrierTest, StopSpotsAreTakenFarthestFirstAndALateCarrierClapsAtOnce) {
    Gameplay::RideStopSpot* near = AddSpot({2, 0, 10});
    Gameplay::RideStopSpot* far = AddSpot({-2, 0, 14});
    Rideable* carriers[] = {Standing({0, 0, 0}), Standing({2, 0, 0}), Standing({-2, 0, 0})};
    Step();
    // The three calls follow each other without a frame, so a spot must count as occupied as soon
    // as it is given out. The first carrier gets the spot at z 14, the second the remaining one at
    // z 10, and the third finds none.
    carriers[0]->FinishReached();
    EXPECT_TRUE(far->Occupied);
    EXPECT_FALSE(near->Occupied);
    EXPECT_EQ(carriers[0]->agent->Destination(), far->transform().Position());
    carriers[1]->FinishReached();
    EXPECT_TRUE(near->Occupied);
    EXPECT_EQ(carriers[1]->agent->Destination(), near->transform().Position());
    carriers[2]->FinishReached();
    EXPECT_TRUE(IsState(*carriers[2], carriers[2]->stateMachine->clapState))
        << "no free spot: it claps at once";
    for (Rideable* c : carriers)
        EXPECT_FALSE(c->CanRide());
}

TEST_F(CarrierTest, AComputerRiderGlidesIntoTheSeat) {
    Rideable* c = Standing({3, 0, 3});
    Gameplay::Player* dummy = SpawnRider(false, {3, 3.5f, 3});
    Step();
    dummy->RideFound(c);
    EXPECT_TRUE(IsState(*c, c->stateMachine->dummyRiderState));
    EXPECT_EQ(c->Rider(), dummy);
    EXPECT_EQ(dummy->transform().Parent(), c->rideAnchor) << "parented at once";
    // Parenting keeps the world position, so the local height is the distance still to glide.
    // After one frame five sixths remain: 1.8 would become 1.5.
    const float offset = dummy->transform().LocalPosition().y;
    EXPECT_GT(offset, 1.5f) << "it keeps its place in the air";
    Step();
    EXPECT_NEAR(dummy->transform().LocalPosition().y, offset * 5 / 6, 1e-3f)
        << "a sixth of the way per frame";
    EXPECT_TRUE(c->CanRide()) << "a carrier with a computer rider stays a target";
}

TEST_F(CarrierTest, GrabbingATakenSeatThrowsTheSeatedRiderOffAndFailsTheLevel) {
    Rideable* taken = Standing({3, 0, 3});
    Gameplay::Player* dummy = SpawnRider(false, {3, 1.5f, 3});
    Step();
    dummy->RideFound(taken);
    Ride([](Rideable& r) { r.endurance = 10; });
    // The user's rider has to leave its own carrier and be seeking before it can grab the taken
    // one.
    HoldAndRelease();
    ASSERT_TRUE(IsState(*rider, Machine().seekingState));
    rider->RideFound(taken); // as a tap does when the taken carrier is lit
    EXPECT_TRUE(IsState(*dummy, dummy->stateMachine->fallOffState));
    EXPECT_EQ(dummy->Rideable(), nullptr);
    EXPECT_EQ(dummy->transform().Parent(), nullptr);
    EXPECT_EQ(taken->Rider(), rider) << "the arriving rider keeps the seat";
    EXPECT_TRUE(IsState(*taken, taken->stateMachine->hasRiderState));
    EXPECT_TRUE(IsState(*rider, Machine().ridingState));
    EXPECT_EQ(rider->transform().Parent(), taken->rideAnchor);
    // Just over the one-second delay between a fall and the failed level.
    RunFor(1.1);
    EXPECT_EQ(model.State, Models::GameState::LevelFailed);
}

TEST_F(CarrierTest, TakingAnotherCarrierStraightFromTheSeatReleasesTheFirst) {
    Rideable* first = Ride([](Rideable& r) { r.endurance = 2; });
    Rideable* second = Standing({2, 0, 4});
    // Set before the rider arrives, because the countdown takes its length from the carrier at
    // mounting.
    second->endurance = 10;
    rider->RideFound(second); // as the lesson's last step does, with the rider still seated
    EXPECT_EQ(first->Rider(), nullptr);
    EXPECT_TRUE(IsState(*first, first->stateMachine->noRiderState)) << "it walks on riderless";
    EXPECT_TRUE(IsState(*second, second->stateMachine->hasRiderState));
    // In the 2.5 s that follow, one paying carrier drops two coins. More than two would mean that
    // the first carrier is still earning.
    const size_t coins = coinTimes.size();
    RunFor(2.5); // past the first carrier's endurance
    EXPECT_TRUE(IsState(*first, first->stateMachine->noRiderState)) << "it never tires with no rider";
    EXPECT_EQ(rider->Rideable(), second);
    EXPECT_TRUE(IsState(*rider, Machine().ridingState)) << "nothing threw the rider off the second";
    EXPECT_EQ(coinTimes.size(), coins + 2) << "only the second carrier pays, one coin a second";
}

} // namespace
