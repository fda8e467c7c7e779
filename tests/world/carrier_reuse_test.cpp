// Reusing the carriers a level made: a carrier started again is indistinguishable from a new one of its
// kind, whatever it went through before, and only carriers out of play are taken.
#include "tests/gameplay/ride_fixture.h"

#include "content/carrier_templates.h"
#include "content/rider_templates.h"
#include "engine/core/relevance_focus.h"
#include "engine/render/camera.h"
#include "gameplay/riding_state.h"
#include "world/carrier_reuse.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using Gameplay::Player;
using Gameplay::Rideable;
using testing_support::RideFixture;

const glm::quat kIdentity(1, 0, 0, 0);

// What can be seen of a carrier (and its rider) at a moment of its walk.
struct Look {
    float walked = 0; // metres along +z from where it started, to the centimetre
    std::string state, riderState, clip;
    float clipSpeed = 0, speedParameter = 0;
    glm::vec3 model{0.f}; // the animated model's place on the carrier, to the centimetre
    bool steps = false, rideDust = false, canRide = false, seated = false;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << l.walked << " m, " << l.state << "/" << l.riderState << ", clip " << l.clip << " x"
               << l.clipSpeed << " (Speed " << l.speedParameter << "), model (" << l.model.x << ", "
               << l.model.y << ", " << l.model.z << "), steps " << l.steps << ", dust " << l.rideDust
               << ", can ride " << l.canRide << ", seated " << l.seated;
}

float Centimetres(float metres) {
    return std::round(metres * 100.f) / 100.f;
}

Look LookOf(const Rideable& c, float startZ) {
    Look l;
    l.walked = Centimetres(c.transform().Position().z - startZ);
    l.state = c.stateMachine->CurrentState();
    const engine::AnimatorStateInfo info = c.animator->GetCurrentAnimatorStateInfo();
    l.clip = std::string(info.name);
    l.clipSpeed = Centimetres(info.speed);
    l.speedParameter = Centimetres(c.animator->GetFloat("Speed"));
    const glm::vec3 model = c.animator->transform().LocalPosition();
    l.model = {Centimetres(model.x), Centimetres(model.y), Centimetres(model.z)};
    l.steps = c.stepsFx->IsPlaying();
    l.rideDust = c.rideFx->emission.enabled;
    l.canRide = c.CanRide();
    if (const Player* rider = c.Rider()) {
        l.riderState = rider->stateMachine->CurrentState();
        l.seated = rider->transform().Parent() == c.rideAnchor &&
                   glm::length(rider->transform().LocalPosition()) < 0.01f;
    }
    return l;
}

class CarrierReuseTest : public RideFixture {
protected:
    void SetUp() override { AddFloor(24, 120, -20); }

    engine::Template Kind() const { return Content::CarrierTemplate(Content::CarrierKind::QuickRunner()); }

    Rideable* MakeCarrier(const glm::vec3& at) {
        return Engine().Instantiate(Kind(), at, kIdentity)->GetComponent<Rideable>();
    }
    Player* MakeRider(const glm::vec3& at) {
        return Engine().Instantiate(Content::ComputerRiderTemplate(), at, kIdentity)->GetComponent<Player>();
    }

    // Walks a new carrier (ridden when `ridden`) and the restarted `used` one side by side, the same
    // random draws for both, and gives what each looked like every half second.
    void Compare(Rideable* used, Player* usedRider, bool ridden) {
        const glm::vec3 fresh(-5, 0, 0), reused(5, 0, 0);
        engine::Random::InitState(99);
        Rideable* made = MakeCarrier(fresh);
        if (ridden) MakeRider(fresh)->RideFound(made);
        engine::Random::InitState(99);
        used->Restart(reused, kIdentity);
        if (ridden) {
            ASSERT_NE(usedRider, nullptr);
            usedRider->Restart(reused, kIdentity);
            usedRider->RideFound(used);
        }
        // In real time: the user's flight slows the game down to a fifth, and everything with it.
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
        const float madeZ = made->transform().Position().z, usedZ = used->transform().Position().z;
        float walkedAtTwo = 0;
        for (int half = 0; half <= 8; ++half) {
            EXPECT_EQ(LookOf(*used, usedZ), LookOf(*made, madeZ)) << "after " << half * 0.5 << " s";
            if (half == 4) walkedAtTwo = used->transform().Position().z;
            if (half < 8) RunFor(0.5);
        }
        EXPECT_NEAR(used->agent->speed, made->agent->speed, 1e-5f);
        EXPECT_NEAR((used->transform().Position().z - walkedAtTwo) / 2.f, used->agent->speed, 0.05f)
            << "it walks at its agent's speed";
    }

    // Leaves the carrier asleep for a while, as one left far behind is.
    void Sleep(const Rideable& c) {
        auto& focus = Engine().Service<engine::RelevanceFocus>();
        focus.SetFocus(c.transform().Position() + glm::vec3(0, 0, 200), {0, 0, 1});
        RunFor(1);
        focus.ClearFocus();
    }

    // The user's rider on a new carrier at the origin with `endurance` seconds of carrying.
    Rideable* RiddenByTheUser(float endurance) {
        SpawnRider(true, {0, 1.6f, 0});
        Step();
        userController->PreGo(Kind());
        userController->startingRide->endurance = endurance;
        userController->Go();
        return userController->startingRide;
    }
};

TEST_F(CarrierReuseTest, AfterWalkingRiderlessItStartsAsANewOne) {
    Rideable* used = MakeCarrier({5, 0, -10});
    RunFor(3);
    Sleep(*used);
    Compare(used, nullptr, false);
}

TEST_F(CarrierReuseTest, AfterCarryingAComputerRiderBothStartAsNewOnes) {
    Rideable* used = MakeCarrier({5, 0, -10});
    Player* rider = MakeRider({5, 0, -10});
    rider->RideFound(used);
    RunFor(3);
    Sleep(*used);
    Compare(used, rider, true);
}

TEST_F(CarrierReuseTest, AfterTiringUnderTheUsersRiderItStartsAsANewOne) {
    Rideable* used = RiddenByTheUser(0.8f);
    ASSERT_TRUE(RunUntil([&] { return IsState(*used, used->stateMachine->tiredState); }, 240));
    ASSERT_TRUE(RunUntil([&] { return !IsState(*rider, Machine().seekingState); }, 1200))
        << "the launched rider comes down, and the slow motion of the flight ends";
    RunFor(1);
    EXPECT_NE(used->animator->GetFloat("Speed"), 1.f) << "the ride has set the clips' speed";
    Sleep(*used);
    Compare(used, nullptr, false);
}

TEST_F(CarrierReuseTest, AfterFallingAtAnObstacleItStartsAsANewOne) {
    AddObstacle({0, 1, 4}, {3, 2, 0.5f});
    Rideable* used = RiddenByTheUser(10);
    ASSERT_TRUE(RunUntil([&] { return IsState(*used, used->stateMachine->collisionState); }, 240));
    RunFor(2);
    EXPECT_GT(glm::length(used->animator->transform().LocalPosition()), 0.1f)
        << "the fall's root motion has moved the model on the carrier";
    Sleep(*used);
    Compare(used, nullptr, false);
}

// The reuse takes only carriers of the kind asked for, far behind the focus, out of the camera's view
// and in a state they can start from, riderless ones first; a rider comes from where it can.
class CarrierReuseChoiceTest : public CarrierReuseTest {
protected:
    Rideable* Kept(const glm::vec3& at) { return reuse.Keep(*Engine().Instantiate(Kind(), at, kIdentity)); }
    void FocusAt(float z) { Engine().Service<engine::RelevanceFocus>().SetFocus({0, 0, z}, {0, 0, 1}); }

    World::CarrierReuse reuse;
};

TEST_F(CarrierReuseChoiceTest, TakesOnlyCarriersOfTheKindFarBehindTheFocus) {
    Rideable* behind = Kept({0, 0, -10});
    Rideable* near = Kept({2, 0, 30});
    reuse.Keep(*Engine().Instantiate(Content::CarrierTemplate(Content::CarrierKind::Heavy()),
                                     glm::vec3(4, 0, -10), kIdentity));
    Step();
    FocusAt(45); // 55 m ahead of the first and 15 m ahead of the second: only the first is dormant
    Step();
    EXPECT_EQ(reuse.Restart("NoSuchKind", {0, 0, 60}), nullptr);
    EXPECT_EQ(reuse.Restart(Kind().name, {0, 0, 60}), behind);
    EXPECT_NEAR(behind->transform().Position().z, 60, 0.05f);
    EXPECT_EQ(reuse.RiderFor(*behind, false, {0, 0, 60}), nullptr);
    EXPECT_EQ(reuse.Restart(Kind().name, {0, 0, 61}), nullptr) << "the other one is still in play";
    EXPECT_NEAR(near->transform().Position().z, 30, 1.f);
}

TEST_F(CarrierReuseChoiceTest, LeavesCarriersInViewAndAtTheFinish) {
    Rideable* atFinish = Kept({-3, 0, -10});
    Rideable* seen = Kept({3, 0, -10});
    Step();
    atFinish->FinishReached();
    FocusAt(30);
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({3, 3, -30}); // behind the carriers, looking on at them
    eye->AddComponent<engine::Camera>();
    Step();
    EXPECT_EQ(reuse.Restart(Kind().name, {0, 0, 50}), nullptr);
    eye->transform().SetPosition({3, 3, 10}); // now they are behind the camera
    Step();
    EXPECT_EQ(reuse.Restart(Kind().name, {0, 0, 50}), seen);
}

TEST_F(CarrierReuseChoiceTest, ARiderComesFromTheCarrierItselfFromSparesOrFromACarrierBehind) {
    Rideable* riderless = Kept({-3, 0, -10});
    Rideable* ridden = Kept({3, 0, -10});
    Player* rider = MakeRider({3, 0, -10});
    rider->RideFound(ridden);
    Step();
    FocusAt(30);
    Step();

    // Riderless first; a rider wanted is taken from the ridden one, far behind.
    ASSERT_EQ(reuse.Restart(Kind().name, {0, 0, 50}), riderless);
    EXPECT_EQ(reuse.RiderFor(*riderless, true, {0, 0, 50}), rider);
    EXPECT_EQ(ridden->Rider(), nullptr);
    rider->RideFound(riderless);
    Step();

    // Riderless first again; one that goes riderless puts the rider it carried aside, switched off, for
    // the next one that wants a rider.
    FocusAt(100);
    Step();
    ASSERT_EQ(reuse.Restart(Kind().name, {0, 0, 120}), ridden);
    EXPECT_EQ(reuse.RiderFor(*ridden, false, {0, 0, 120}), nullptr);
    ASSERT_EQ(reuse.Restart(Kind().name, {0, 0, 121}), riderless);
    EXPECT_EQ(reuse.RiderFor(*riderless, false, {0, 0, 121}), nullptr);
    EXPECT_EQ(riderless->Rider(), nullptr);
    EXPECT_FALSE(rider->gameObject().ActiveSelf());
    EXPECT_EQ(reuse.RiderFor(*ridden, true, {0, 0, 120}), rider);
    EXPECT_TRUE(rider->gameObject().ActiveSelf());
    EXPECT_EQ(reuse.RiderFor(*riderless, true, {0, 0, 121}), nullptr) << "none left: the level makes one";
}

} // namespace

namespace {

TEST_F(CarrierReuseChoiceTest, TheReserveWaitsOutOfPlayAndLeavesThePlaysDrawsAsTheyWere) {
    engine::Random::InitState(3);
    const float expected = engine::Random::Value();
    engine::Random::InitState(3);
    reuse.Reserve({Kind()});
    EXPECT_EQ(engine::Random::Value(), expected);

    Step();
    FocusAt(0);
    Step();
    for (int i = 0; i < World::CarrierReuse::kReservePerKind; ++i) {
        Rideable* taken = reuse.Restart(Kind().name, {0, 0, 16.f + static_cast<float>(i)});
        ASSERT_NE(taken, nullptr) << i;
        EXPECT_TRUE(taken->agent->IsOnNavMesh()) << "placed on the track it starts walking";
    }
    EXPECT_EQ(reuse.Restart(Kind().name, {0, 0, 20}), nullptr) << "the reserve is used up";
}

} // namespace
