#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

#include <glm/geometric.hpp>

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Transform;

class PhysicsContacts : public PhysicsFixture {};

// The step in which a ball dropped from rest first reports touching a surface `drop` metres below it:
// contacts are found on the pose a step starts with; one within the contact threshold (2 cm) but not
// touching is closed by the solver in that step and touches in the next.
int ExpectedLandingStep(double drop) {
    const double g = 9.81, dt = engine::TimeState::kFixedStep;
    double v = 0, gap = drop;
    for (int step = 1;; ++step) {
        v -= g * dt;
        gap += v * dt;
        if (gap < 0.02) return gap <= 0.001 ? step + 1 : step + 2;
    }
}

TEST_F(PhysicsContacts, DroppedBallEntersOnceWithUpwardNormalAtTheComputedStep) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = MakeBall("Ball", {0, 3, 0}, 0.5f);
    const int expected = ExpectedLandingStep(2.5);

    RunSteps(expected - 1);
    EXPECT_TRUE(Recorder(ball).hits.empty());
    RunSteps(1);
    ASSERT_EQ(Recorder(ball).hits.size(), 1u);
    const auto& hit = Recorder(ball).hits[0];
    EXPECT_EQ(hit.step, expected);
    EXPECT_EQ(hit.other, "Floor");
    EXPECT_EQ(hit.collision.rigidbody, nullptr);
    ASSERT_GE(hit.collision.ContactCount(), 1);
    EXPECT_GT(hit.collision.GetContact(0).normal.y, 0.99f);
    EXPECT_NEAR(hit.collision.GetContact(0).point.y, 0.f, 0.15f);
    EXPECT_GT(hit.collision.relativeVelocity.y, 5.f); // the floor rises towards the falling ball

    // The floor hears of it too, seen from its side.
    ASSERT_EQ(Recorder(floor).hits.size(), 1u);
    EXPECT_EQ(Recorder(floor).hits[0].collision.rigidbody, &BodyOf(ball));
    EXPECT_LT(Recorder(floor).hits[0].collision.GetContact(0).normal.y, -0.99f);

    // Resting on the floor is not a new entry.
    RunFor(3.0);
    EXPECT_EQ(Recorder(ball).hits.size(), 1u);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
}

// More touching pairs at once than the world keeps room for in advance (its contact and algorithm pools
// hold a level's worth): the ones past them are made on the heap and behave the same.
TEST_F(PhysicsContacts, MorePairsThanThePoolsHoldAllLandAndRest) {
    constexpr int kSide = 34; // 1156 balls, each touching only the floor
    MakeBox("Floor", {0, -0.5f, 0}, {50, 1, 50});
    std::vector<GameObject*> balls;
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            balls.push_back(MakeBall("Ball", {(x - kSide / 2) * 1.2f, 0.6f, (z - kSide / 2) * 1.2f}, 0.5f));
    RunFor(1.0);
    for (GameObject* ball : balls) {
        ASSERT_EQ(Recorder(ball).hits.size(), 1u);
        EXPECT_EQ(Recorder(ball).hits[0].other, "Floor");
        EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
    }
}

TEST_F(PhysicsContacts, LeavingAndTouchingAgainReportsAgain) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Recorder(ball).hits.size() == 1; }, 200));
    RunFor(1.0);
    BodyOf(ball).SetVelocity({0, 5, 0});
    ASSERT_TRUE(RunUntil([&] { return Recorder(ball).hits.size() == 2; }, 200));
    RunFor(1.0);
    EXPECT_EQ(Recorder(ball).hits.size(), 2u);
}

// A carrier moved by code along +z towards something in its way.
struct MoverCase {
    const char* name;
    Body mover;
    Body obstacle;
    bool byMovePosition;
};

class KinematicMoverContacts : public PhysicsContacts, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(KinematicMoverContacts, ReportsHitAheadWithNormalAgainstTheMotion) {
    const MoverCase& c = GetParam();
    GameObject* mover = MakeBox("Mover", {0, 1, 0}, {1, 1, 1}, c.mover);
    BodyOf(mover).SetUseGravity(false);
    GameObject* obstacle = MakeBox("Obstacle", {0, 1, 3}, {2, 1, 1}, c.obstacle);
    const float speed = 2.f; // metres per second
    for (int frame = 0; frame < 120 && Recorder(mover).hits.empty(); ++frame) {
        const glm::vec3 next = mover->transform().Position() + glm::vec3(0, 0, speed / 60.f);
        if (c.byMovePosition)
            BodyOf(mover).MovePosition(next);
        else
            mover->transform().SetPosition(next);
        Step();
    }
    ASSERT_EQ(Recorder(mover).hits.size(), 1u);
    const auto& hit = Recorder(mover).hits[0];
    EXPECT_EQ(hit.other, "Obstacle");
    EXPECT_LT(hit.collision.GetContact(0).normal.z, -0.99f);
    EXPECT_NEAR(mover->transform().Position().z, 2.f, 0.1f); // faces touch at z = 2
    ASSERT_EQ(Recorder(obstacle).hits.size(), 1u);
    EXPECT_GT(Recorder(obstacle).hits[0].collision.GetContact(0).normal.z, 0.99f);
    EXPECT_EQ(Recorder(obstacle).hits[0].collision.rigidbody, &BodyOf(mover));
    // Kinematic bodies do not push each other or static ones.
    EXPECT_FLOAT_EQ(obstacle->transform().Position().z, 3.f);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KinematicMoverContacts,
    ::testing::Values(MoverCase{"Static", Body::Kinematic, Body::None, false},
                      MoverCase{"Kinematic", Body::Kinematic, Body::Kinematic, false},
                      MoverCase{"StaticByMovePosition", Body::Kinematic, Body::None, true},
                      MoverCase{"KinematicByMovePosition", Body::Kinematic, Body::Kinematic, true},
                      MoverCase{"DynamicIntoStatic", Body::Dynamic, Body::None, false},
                      MoverCase{"DynamicIntoKinematic", Body::Dynamic, Body::Kinematic, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic body left standing sleeps through the steps; moving it wakes it, and touches after it are
// reported as before.
TEST_F(PhysicsContacts, StillKinematicBodiesSleepAndWakeWhenMoved) {
    GameObject* still = MakeBox("Still", {0, 1, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* mover = MakeBox("Mover", {0, 1, 5}, {1, 1, 1}, Body::Kinematic);
    GameObject* ground = MakeBox("Ground", {0, 0, 0}, {10, 1, 10});
    RunSteps(3);
    ASSERT_EQ(Recorder(still).hits.size(), 1u) << "it rests on the ground";
    for (const float z : {0.9f, 5.f, 0.9f}) {
        mover->transform().SetPosition({0, 1, z});
        RunSteps(50);
    }
    ASSERT_EQ(Recorder(still).hits.size(), 3u) << "touched twice while asleep";
    EXPECT_EQ(Recorder(still).hits[1].other, "Mover");
    EXPECT_EQ(Recorder(still).hits[2].other, "Mover");
    ASSERT_EQ(Recorder(mover).hits.size(), 3u) << "the ground, then the sleeper twice";
    EXPECT_EQ(Recorder(mover).hits[2].other, "Still");
    EXPECT_EQ(Recorder(ground).hits.size(), 2u);
}

TEST_F(PhysicsContacts, StaticCollidersNeverReportEachOther) {
    GameObject* a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
    GameObject* b = MakeBox("B", {5, 0, 0}, {1, 1, 1});
    RunSteps(2);
    b->transform().SetPosition({0.5f, 0, 0});
    RunSteps(5);
    EXPECT_TRUE(Recorder(a).hits.empty());
    EXPECT_TRUE(Recorder(b).hits.empty());
}

TEST_F(PhysicsContacts, IgnoredLayerPairNeitherReportsNorPushes) {
    GameObject* water = MakeBox("Water", {0, -0.5f, 0}, {10, 1, 10});
    water->layer = engine::Layers::kWater;
    GameObject* ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    ball->layer = engine::Layers::kPlayer;
    engine::Physics::IgnoreLayerCollision(engine::Layers::kWater, engine::Layers::kPlayer);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::Layers::kPlayer, engine::Layers::kWater));
    RunFor(1.0);
    EXPECT_TRUE(Recorder(ball).hits.empty());
    EXPECT_LT(ball->transform().Position().y, -1.f);

    // Collisions of the pair back on: a ball dropped again lands.
    World().SetLayerCollision(engine::Layers::kPlayer, engine::Layers::kWater, true);
    BodyOf(ball).SetPosition({0, 1, 0});
    BodyOf(ball).SetVelocity({0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return !Recorder(ball).hits.empty(); }, 120));
    EXPECT_EQ(Recorder(ball).hits[0].other, "Water");
}

TEST_F(PhysicsContacts, ChangingAnObjectsLayerRefiltersItsPairs) {
    World().SetLayerCollision(engine::Layers::kFloor, engine::Layers::kPlayer, false);
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->layer = engine::Layers::kFloor;
    GameObject* ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !Recorder(ball).hits.empty(); }, 120));
    ball->layer = engine::Layers::kPlayer;
    RunFor(1.0);
    EXPECT_LT(ball->transform().Position().y, -1.f);
}

TEST_F(PhysicsContacts, TriggerReportsEntryToBothSidesAndPushesNothing) {
    GameObject* gate = MakeBox("Finish", {0, 1, 5}, {4, 2, 1});
    gate->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    GameObject* mover = MakeBox("Mover", {0, 1, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* ball = MakeBall("Ball", {1.5f, 4, 5}, 0.25f);

    for (int frame = 0; frame < 240; ++frame) {
        mover->transform().Translate({0, 0, 0.05f}, engine::Space::World); // 3 m/s through the gate
        Step();
    }
    ASSERT_EQ(Recorder(gate).triggers.size(), 2u);
    ASSERT_EQ(Recorder(mover).triggers.size(), 1u);
    EXPECT_EQ(Recorder(mover).triggers[0].other, "Finish");
    EXPECT_TRUE(Recorder(mover).hits.empty());
    ASSERT_EQ(Recorder(ball).triggers.size(), 1u);
    EXPECT_LT(ball->transform().Position().y, -5.f); // fell straight through
    EXPECT_TRUE(Recorder(gate).hits.empty());

    // Through the gate again: a second entry.
    mover->transform().SetPosition({0, 1, 0});
    for (int frame = 0; frame < 240; ++frame) {
        mover->transform().Translate({0, 0, 0.05f}, engine::Space::World);
        Step();
    }
    EXPECT_EQ(Recorder(mover).triggers.size(), 2u);
}

// A kinematic body of two child boxes, `front` at local z +1 and `back` at z -1 (made first).
GameObject* TwoPartBody(const std::string& name, const glm::vec3& position, const glm::vec3& frontSize) {
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(position);
    root->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    root->AddComponent<ContactRecorder>();
    for (const char* part : {"Back", "Front"}) {
        GameObject* child = GameObject::Create(name + part, &root->transform());
        const bool front = part[0] == 'F';
        child->transform().SetLocalPosition({0, 0, front ? 1.f : -1.f});
        child->AddComponent<engine::BoxCollider>()->SetSize(front ? frontSize : glm::vec3(0.5f));
        child->AddComponent<ContactRecorder>();
    }
    return root;
}

TEST_F(PhysicsContacts, ChildCollidersMoveWithTheParentsBodyAndReportToIt) {
    GameObject* carrier = TwoPartBody("Carrier", {0, 1, 0}, glm::vec3(0.5f));
    auto* nose = carrier->transform().Find("CarrierFront")->gameObject().GetComponent<engine::BoxCollider>();
    // The wall is a two-part body too, met by its back part.
    GameObject* wall = TwoPartBody("Wall", {0, 1, 4}, {4, 2, 1});
    auto* wallBack = wall->transform().Find("WallBack")->gameObject().GetComponent<engine::BoxCollider>();
    wallBack->SetSize({4, 2, 1});

    EXPECT_EQ(nose->AttachedRigidbody(), carrier->GetComponent<engine::Rigidbody>());
    for (int frame = 0; frame < 120 && Recorder(carrier).hits.empty(); ++frame) {
        carrier->transform().Translate({0, 0, 0.05f}, engine::Space::World);
        Step();
    }
    ASSERT_EQ(Recorder(carrier).hits.size(), 1u);
    ASSERT_EQ(Recorder(&nose->gameObject()).hits.size(), 1u);
    const engine::Collision& hit = Recorder(carrier).hits[0].collision;
    EXPECT_EQ(hit.collider, wallBack);
    EXPECT_EQ(hit.GetContact(0).thisCollider, nose);
    EXPECT_EQ(hit.GetContact(0).otherCollider, wallBack);
    EXPECT_EQ(hit.rigidbody, wall->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(hit.transform, &wall->transform());
    EXPECT_LT(hit.GetContact(0).normal.z, -0.99f);
    // The nose's front face (z + 1.25) meets the wall's back part (its face at z = 2.5).
    EXPECT_NEAR(carrier->transform().Position().z, 1.25f, 0.1f);
    EXPECT_TRUE(Recorder(&carrier->transform().Find("CarrierBack")->gameObject()).hits.empty());
    ASSERT_EQ(Recorder(wall).hits.size(), 1u);
    EXPECT_EQ(Recorder(wall).hits[0].collision.collider, nose);
}

TEST_F(PhysicsContacts, TriggerChildOfABodyMovesWithItAndReportsToIt) {
    GameObject* carrier = MakeBox("Carrier", {0, 1, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* sensor = GameObject::Create("Sensor", &carrier->transform());
    sensor->transform().SetLocalPosition({0, 0, 2});
    auto* sensorCollider = sensor->AddComponent<engine::SphereCollider>();
    sensorCollider->SetTrigger(true);
    GameObject* coin = MakeBox("Coin", {0, 1, 6}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(sensorCollider->AttachedRigidbody(), &BodyOf(carrier));

    for (int frame = 0; frame < 120 && Recorder(carrier).triggers.empty(); ++frame) {
        carrier->transform().Translate({0, 0, 0.05f}, engine::Space::World);
        Step();
    }
    // The sensor (radius 0.5, 2 ahead) meets the coin's back face at z = 5.75 before the body does.
    ASSERT_EQ(Recorder(carrier).triggers.size(), 1u);
    EXPECT_EQ(Recorder(carrier).triggers[0].other, "Coin");
    EXPECT_NEAR(carrier->transform().Position().z, 3.25f, 0.1f);
    ASSERT_EQ(Recorder(coin).triggers.size(), 1u);
    EXPECT_EQ(Recorder(coin).triggers[0].other, "Sensor");
    EXPECT_TRUE(Recorder(carrier).hits.empty());

    // Without its rigidbody the sensor is a static trigger: nothing static reports to it.
    BodyOf(carrier).SetEnabled(false);
    EXPECT_EQ(sensorCollider->AttachedRigidbody(), nullptr);
    carrier->transform().SetPosition({0, 1, 20});
    RunSteps(2);
    carrier->transform().SetPosition({0, 1, 4});
    RunSteps(2);
    EXPECT_EQ(Recorder(coin).triggers.size(), 1u);
}

TEST_F(PhysicsContacts, MovingAChildColliderMovesItWithinItsBody) {
    GameObject* carrier = TwoPartBody("Carrier", {0, 1, 0}, glm::vec3(0.5f));
    Transform& front = *carrier->transform().Find("CarrierFront");
    RunSteps(1);
    front.SetLocalPosition({0, 0, 3});
    auto hit = engine::Physics::Raycast({0, 1, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 3.25f, 1e-3f);
    EXPECT_EQ(hit->collider, front.gameObject().GetComponent<engine::BoxCollider>());
}

TEST_F(PhysicsContacts, DisablingTheRigidbodyLeavesItsCollidersStatic) {
    GameObject* box = MakeBox("Box", {0, 3, 0}, {1, 1, 1}, Body::Dynamic);
    RunFor(0.2);
    const float y = box->transform().Position().y;
    EXPECT_LT(y, 3.f);
    BodyOf(box).SetEnabled(false);
    EXPECT_EQ(box->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), nullptr);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(box->transform().Position().y, y);
    auto hit = World().Raycast({0, 10, 0}, {0, -1, 0}, 20, engine::Layers::kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);

    // Enabled again, it falls on from where it stopped.
    BodyOf(box).SetEnabled(true);
    RunFor(0.2);
    EXPECT_LT(box->transform().Position().y, y - 0.1f);
}

TEST_F(PhysicsContacts, DestroyingOrDeactivatingInsideHooksIsSafe) {
    GameObject* floor = MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 10});
    GameObject* ball = MakeBall("Ball", {0, 1, 0}, 0.5f);
    GameObject* other = MakeBall("Other", {3, 1, 0}, 0.5f);
    GameObject* third = MakeBall("Third", {6, 1, 0}, 0.5f);
    engine::Ref<GameObject> ballRef(ball);
    // All three land in the same step; the floor hears of each first.
    Recorder(ball).onCollision = [ball, third](const engine::Collision&) {
        engine::Destroy(ball);
        third->SetActive(false);
    };
    Recorder(other).onCollision = [other](const engine::Collision&) { other->SetActive(false); };
    RunFor(1.0);
    EXPECT_FALSE(ballRef);
    EXPECT_FALSE(other->ActiveInHierarchy());
    EXPECT_EQ(Recorder(floor).hits.size(), 2u); // the third ball was gone before its turn
    EXPECT_TRUE(Recorder(third).hits.empty());

    // The floor still works for newcomers, and for the third ball back again.
    GameObject* late = MakeBall("Late", {0, 1, 0}, 0.5f);
    third->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !Recorder(late).hits.empty() && !Recorder(third).hits.empty(); }, 120));
}

TEST_F(PhysicsContacts, DestroyingTheOtherPartyInsideAHookStopsItsDelivery) {
    GameObject* a = MakeBox("A", {0, 1, 0}, {1, 1, 1}, Body::Kinematic);
    GameObject* b = MakeBox("B", {0, 1, 0.5f}, {1, 1, 1}, Body::Kinematic);
    engine::Ref<GameObject> aRef(a), bRef(b);
    Recorder(a).onCollision = [](const engine::Collision& c) { engine::Destroy(c.gameObject); };
    RunSteps(2);
    EXPECT_FALSE(bRef);
    ASSERT_TRUE(aRef);
    EXPECT_EQ(Recorder(a).hits.size(), 1u);
}

} // namespace
} // namespace physics_test
