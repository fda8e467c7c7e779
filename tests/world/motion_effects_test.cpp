// Small movers: turning, driving forward, bobbing on the water, facing the camera, the hand's press,
// the move on enabling, the trigger volume and the random animator parameter.
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/skeleton.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"
#include "world/camera_facing_billboard.h"
#include "world/hand_hold.h"
#include "world/local_move_fx.h"
#include "world/move_forward.h"
#include "world/random_animator_param.h"
#include "world/rotate.h"
#include "world/volume.h"
#include "world/water_bob.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Places small objects in an otherwise bare engine, gives each one mover or helper component, runs
// frames and compares the transform, collider or animator parameter with a figure worked out
// beforehand. Most settings are written after the component is added and before the first step, so
// they count only if the component reads them at its first frame or later. The move on enabling is
// the exception and is checked without a step. Tests that involve chance seed the shared generator
// first where the outcome must repeat.
class MotionEffectsTest : public testing_support::EngineFixture {
protected:
    engine::GameObject* Make(const char* name, glm::vec3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        return go;
    }
};

TEST_F(MotionEffectsTest, RotateTurnsAboutItsOwnAxesAtItsSpeed) {
    engine::GameObject* go = Make("Spinner");
    go->AddComponent<World::Rotate>()->Speed = {0, 90, 0};
    RunFor(1);
    // One frame is worth 90 / 60 = 1.5 degrees, more than the tolerance, so a single missed or
    // extra frame would fail.
    EXPECT_NEAR(go->transform().EulerAngles().y, 90.f, 0.5f);
}

TEST_F(MotionEffectsTest, MoveForwardDrivesItsBodyAtTenMetresASecond) {
    engine::GameObject* go = Make("Boat", {0, 0, 0});
    go->transform().SetEulerAngles({0, 90, 0}); // facing +x
    // A kinematic body is not moved by gravity or forces, so the distance covered comes from the
    // driving alone.
    go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<World::MoveForward>();
    RunFor(1);
    // Ten metres along x with z unchanged shows that it follows its own heading, not the world's z
    // axis.
    EXPECT_NEAR(go->transform().Position().x, 10.f, 0.5f);
    EXPECT_NEAR(go->transform().Position().z, 0.f, 1e-3f);
}

TEST_F(MotionEffectsTest, WaterBobSwingsAroundWhereItWasMadeEachAtItsOwnPhase) {
    // A fixed seed makes the phases, and so the final comparison of two buoys, the same on each
    // run.
    engine::Random::InitState(5);
    std::vector<World::WaterBob*> bobs;
    for (int i = 0; i < 3; ++i)
        bobs.push_back(Make("Buoy", {float(i), 1, 0})->AddComponent<World::WaterBob>());
    // Both start beyond the heights a buoy can reach, so the first sample replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 60 * 7; ++i) {
        Step();
        const float y = bobs[0]->transform().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_FLOAT_EQ(bobs[0]->transform().Position().x, 0.f);
    }
    // The buoy was made at y 1, so the two limits mean a swing of 0.1 either way; the seven
    // seconds must be long enough to reach both.
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_NEAR(lowest, 0.9f, 0.005f);
    EXPECT_NE(bobs[1]->transform().Position().y, bobs[2]->transform().Position().y) << "their own phases";
}

TEST_F(MotionEffectsTest, ABillboardFacesTheCameraAfterTheFramesUpdates) {
    engine::GameObject* eye = Make("Main Camera", {0, 5, -5});
    eye->tag = "MainCamera";
    eye->transform().SetEulerAngles({30, 20, 0});
    eye->AddComponent<engine::Camera>();
    // The sign lies about 14 degrees to the side of the camera (2 across, 8 ahead) while the
    // camera is turned 20. Equal axes therefore show that it takes the camera's rotation and does
    // not turn toward the camera's position.
    engine::GameObject* sign = Make("Sign", {2, 0, 3});
    sign->AddComponent<World::CameraFacingBillboard>();
    Step(2);
    EXPECT_LT(glm::distance(sign->transform().Forward(), eye->transform().Forward()), 1e-4f);
    EXPECT_LT(glm::distance(sign->transform().Up(), eye->transform().Up()), 1e-4f);
}

TEST_F(MotionEffectsTest, TheHandPressesAndHoldsOnRealTimeEvenWhileTheGameIsFrozen) {
    Engine().Time().timeScale = 0;
    engine::GameObject* hand = Make("Hand");
    // A scale other than 1 shows that the press multiplies the hand's own scale: 2 * 0.8 = 1.6.
    // Setting 0.8 outright would fail.
    hand->transform().SetLocalScale(glm::vec3(2.f));
    hand->AddComponent<World::HandHold>();
    // The hand's clock starts with this frame; the times noted below are counted from here.
    Step();
    const auto scale = [&] { return hand->transform().LocalScale().x; };
    RunFor(0.15);
    EXPECT_FLOAT_EQ(scale(), 2.f) << "waits 0.2 s";
    RunFor(0.4); // 0.55 s
    EXPECT_NEAR(scale(), 1.6f, 1e-3f) << "pressed down to 0.8";
    RunFor(1.5); // 2.05 s
    EXPECT_NEAR(scale(), 1.6f, 1e-3f) << "held";
    RunFor(0.25); // 2.3 s
    EXPECT_NEAR(scale(), 2.f, 1e-3f) << "back";
    RunFor(0.5); // 2.8 s: the second press has begun
    EXPECT_LT(scale(), 2.f);
}

TEST_F(MotionEffectsTest, LocalMoveFxMovesFiftyUnitsForwardEachTimeItIsSwitchedOn) {
    engine::GameObject* go = Make("Panel");
    go->transform().SetEulerAngles({0, 90, 0});
    auto* move = go->AddComponent<World::LocalMoveFx>();
    // No frame has run yet, so adding the component must already have moved it. The turn of 90
    // degrees points forward along +x.
    EXPECT_NEAR(go->transform().LocalPosition().x, 50.f, 1e-3f);
    move->SetEnabled(false);
    // The second move starts from where the first ended, 50 + 50 = 100, since switching off does
    // not take the panel back.
    move->SetEnabled(true);
    EXPECT_NEAR(go->transform().LocalPosition().x, 100.f, 1e-3f);
}

TEST_F(MotionEffectsTest, AVolumeBecomesATriggerOfItsBoxOnlyWhenAsked) {
    engine::GameObject* zone = Make("Zone");
    auto* volume = zone->AddComponent<World::Volume>();
    // Set after the component is added, so the collider can only be made correctly at the first
    // frame.
    volume->Trigger = true;
    volume->bounds = engine::Bounds({0, 1, 2}, {4, 2, 6});
    engine::GameObject* plain = Make("Plain");
    // Has bounds but leaves Trigger at its default, so bounds alone must not produce a collider.
    plain->AddComponent<World::Volume>()->bounds = engine::Bounds({0, 0, 0}, {1, 1, 1});
    Step();
    auto* box = zone->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), glm::vec3(4, 2, 6));
    EXPECT_EQ(box->Center(), glm::vec3(0, 1, 2));
    EXPECT_EQ(plain->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(MotionEffectsTest, EnteringItsStateSetsTheAnimatorsParameterWithinItsRange) {
    auto controller = std::make_shared<engine::AnimatorController>(
        std::make_shared<engine::Skeleton>(std::vector<std::string>{"Bone"}));
    // Both parameters start at -1, outside either range, so an untouched one can be told from a
    // drawn one.
    controller->AddFloat("Random", -1);
    controller->AddFloat("Mood", -1);
    auto clip = std::make_shared<engine::AnimationClip>("still", 1.f, true, [](float, engine::ClipPose&) {});
    controller->AddState("Idle", clip);
    // Without arguments the behaviour writes "Random" between 0 and 1; the state below names its
    // own parameter and range.
    controller->AddState("Dance", clip).AddBehaviour<World::RandomAnimatorParam>();
    controller->AddState("Sulk", clip).AddBehaviour<World::RandomAnimatorParam>("Mood", 5.f, 6.f);
    engine::GameObject* go = Make("Dancer");
    engine::GameObject::Create("Bone", &go->transform());
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("Random"), -1.f) << "the first state draws nothing";
    animator->Play("Dance");
    Step();
    EXPECT_GE(animator->GetFloat("Random"), 0.f);
    EXPECT_LE(animator->GetFloat("Random"), 1.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Mood"), -1.f);
    engine::Random::InitState(5);
    // Looks ahead at the first number this seed gives, then seeds again. If entering the state
    // used up a number of the shared generator, the draw at the end would give the second one
    // instead.
    const float next = engine::Random::Value();
    engine::Random::InitState(5);
    animator->Play("Sulk");
    Step();
    EXPECT_GE(animator->GetFloat("Mood"), 5.f);
    EXPECT_LE(animator->GetFloat("Mood"), 6.f);
    EXPECT_EQ(engine::Random::Value(), next) << "the shared generator is where it was";
}

} // namespace
