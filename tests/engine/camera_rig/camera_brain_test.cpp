/*
 * Tests how the brain picks one of the virtual cameras and moves the real camera to it, by a cut
 * or by a blend. Each test places virtual cameras, changes their priority or enabled state, steps
 * whole frames and then reads the real camera's pose. Frames last a sixtieth of a second, and the
 * frame that switches cameras still shows the old pose when a blend has a duration. That is why
 * the step counts often include one extra frame.
 */
#include "engine/camera_rig/camera_brain.h"

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::CameraBlendDefinition;
using engine::CameraBlendStyle;
using engine::CameraBrain;
using engine::GameObject;
using engine::VirtualCamera;

class CameraBrainTest : public testing_support::EngineFixture {
protected:
    CameraBrainTest() {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<engine::Camera>();
        brain = go->AddComponent<CameraBrain>();
        // Logs each switch as incoming then outgoing camera, so a test can check the order of
        // switches as well as the final state.
        brain->cameraActivated.Subscribe([this](VirtualCamera* in, VirtualCamera* out) {
            activations.push_back({in, out});
        });
    }

    VirtualCamera* MakeCamera(const char* name, int priority, const glm::vec3& position, float fov = 60.f) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* vcam = go->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->fieldOfView = fov;
        return vcam;
    }

    glm::vec3 CameraPosition() const { return camera->transform().Position(); }

    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
};

TEST_F(CameraBrainTest, ShowsTheEnabledCameraOfHighestPriorityAndTheLatestAmongEquals) {
    // With a cut the pose can be compared in the same frame as the switch.
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.f};
    VirtualCamera* a = MakeCamera("A", 10, {1.f, 0.f, 0.f});
    VirtualCamera* b = MakeCamera("B", 20, {2.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_EQ(CameraPosition(), glm::vec3(2.f, 0.f, 0.f));

    a->SetPriority(20); // re-prioritised last: wins the tie
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    VirtualCamera* c = MakeCamera("C", 20, {3.f, 0.f, 0.f}); // enabled last: wins the tie
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);

    // Covers both ways of dropping out, a disabled component and an inactive object. A is the only
    // candidate left.
    c->SetEnabled(false);
    b->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_EQ(CameraPosition(), glm::vec3(1.f, 0.f, 0.f));

    // The first switch has no outgoing camera. B never returns after A overtakes it, so four
    // entries are the full history.
    const std::vector<std::pair<VirtualCamera*, VirtualCamera*>> expected = {
        {b, nullptr}, {a, b}, {c, a}, {a, c}};
    EXPECT_EQ(activations, expected);
}

TEST_F(CameraBrainTest, BlendIsHalfWayAtHalfItsDurationAndEndsExactlyOnTheNewCamera) {
    VirtualCamera* a = MakeCamera("A", 10, {0.f, 0.f, 0.f}, 40.f);
    // Starts below A, so the first step settles on A and the later priority change is what starts
    // the blend.
    VirtualCamera* b = MakeCamera("B", 5, {10.f, 4.f, 0.f}, 80.f);
    b->transform().SetEulerAngles({0.f, 90.f, 0.f});
    Step();
    ASSERT_EQ(brain->ActiveVirtualCamera(), a);

    b->SetPriority(20);
    Step(); // the switch frame still shows the outgoing camera
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(0.f));

    Step(60); // one second into the default two-second ease-in-out
    EXPECT_TRUE(brain->IsBlending());
    // Ease-in-out is symmetric, so half the time gives half the way: x 5 of 10, y 2 of 4, field of
    // view 60 between 40 and 80, and yaw 45 of 90.
    EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
    EXPECT_NEAR(CameraPosition().y, 2.f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60.f, 1e-2f);
    EXPECT_NEAR(camera->transform().EulerAngles().y, 45.f, 1e-2f);

    Step(60);
    EXPECT_FALSE(brain->IsBlending());
    // Compared exactly, because a finished blend must take the target's pose itself and leave no
    // interpolation error behind.
    EXPECT_EQ(CameraPosition(), b->transform().Position());
    EXPECT_EQ(camera->transform().Rotation(), b->transform().Rotation());
    EXPECT_EQ(camera->fieldOfView, 80.f);
}

TEST_F(CameraBrainTest, ZeroDurationBlendCutsInTheSwitchFrame) {
    brain->defaultBlend.duration = 0.f;
    MakeCamera("A", 10, {0.f, 0.f, 0.f});
    VirtualCamera* b = MakeCamera("B", 5, {10.f, 0.f, 0.f});
    Step();
    b->SetPriority(20);
    Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(10.f, 0.f, 0.f));
}

// Adds a boolean parameter to the fixture, so the same blend runs once on real time and once on
// scaled time.
class CameraBrainTimeTest : public CameraBrainTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraBrainTimeTest, BlendsRunOnRealTimeUnlessToldToFollowTheTimeScale) {
    const bool ignoreTimeScale = GetParam();
    brain->ignoreTimeScale = ignoreTimeScale;
    MakeCamera("A", 10, {0.f, 0.f, 0.f});
    VirtualCamera* b = MakeCamera("B", 5, {10.f, 0.f, 0.f});
    Step();
    // Stopped only after A has become live, so the whole blend runs with game time at a
    // standstill.
    engine::Time::SetTimeScale(0.f);
    b->SetPriority(20);
    // One switch frame and 60 blend frames make one second of the default two. On real time that
    // is x 5; on scaled time the blend never leaves 0.
    Step(61);
    if (ignoreTimeScale)
        EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
    else
        EXPECT_EQ(CameraPosition().x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(TimeModes, CameraBrainTimeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RealTime" : "ScaledTime"; });

TEST_F(CameraBrainTest, InterruptedBlendStartsFromThePoseOnScreen) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.f};
    VirtualCamera* a = MakeCamera("A", 10, {0.f, 0.f, 0.f});
    VirtualCamera* b = MakeCamera("B", 5, {10.f, 0.f, 0.f});
    Step();
    b->SetPriority(20);
    Step(31); // half way: x = 5
    // Goes back to A while the picture is at x 5. The new blend must start there: starting from
    // B's own position would make the view jump to 10.
    a->SetPriority(30);
    Step();
    EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
    Step(30);
    // Half a second of a linear one-second blend from 5 to 0 gives 2.5.
    EXPECT_NEAR(CameraPosition().x, 2.5f, 1e-3f);
}

TEST_F(CameraBrainTest, LosingTheLiveCameraBlendsToTheNextOne) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.f};
    MakeCamera("A", 10, {0.f, 0.f, 0.f});
    VirtualCamera* b = MakeCamera("B", 20, {10.f, 0.f, 0.f});
    Step();
    Destroy(&b->gameObject());
    Step(); // destroyed at the end of this frame
    // B is already gone when this blend starts, so the outgoing x of 10 has to come from a pose
    // the brain kept and not from the destroyed camera.
    Step();
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(CameraPosition().x, 10.f);
    Step(60);
    EXPECT_EQ(CameraPosition().x, 0.f);
}

TEST_F(CameraBrainTest, CustomBlendsArePickedByCameraNames) {
    const CameraBlendDefinition aToB{CameraBlendStyle::Linear, 0.5f};
    const CameraBlendDefinition aToAny{CameraBlendStyle::EaseIn, 1.f};
    const CameraBlendDefinition anyToB{CameraBlendStyle::EaseOut, 3.f};
    // The exact pair is listed last on purpose: A to B matches all three entries, so getting its
    // blend shows that precise names win over list order.
    brain->customBlends = {{"*", "B", anyToB}, {"A", "*", aToAny}, {"A", "B", aToB}};
    VirtualCamera* a = MakeCamera("A", 0, {});
    VirtualCamera* b = MakeCamera("B", 0, {});
    VirtualCamera* c = MakeCamera("C", 0, {});
    struct Case {
        const VirtualCamera* from;
        const VirtualCamera* to;
        CameraBlendDefinition expected;
    };
    // B to C matches no entry and falls back to the default. With no outgoing camera, the wildcard
    // entry for B still applies.
    const Case cases[] = {
        {a, b, aToB}, {a, c, aToAny}, {c, b, anyToB}, {b, c, brain->defaultBlend}, {nullptr, b, anyToB}};
    for (const Case& c : cases) {
        const CameraBlendDefinition got = brain->BlendBetween(c.from, c.to);
        EXPECT_EQ(got.style, c.expected.style);
        EXPECT_EQ(got.duration, c.expected.duration);
    }
}

TEST_F(CameraBrainTest, ConversionsOnTheCameraUseThePoseWrittenThisFrame) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({3.f, 1.f, 20.f});
    VirtualCamera* vcam = MakeCamera("A", 10, {});
    vcam->Follow = &target->transform();
    vcam->LookAt = &target->transform();
    vcam->followOffset = {0.f, 3.f, -8.f};
    Step();
    // Asked straight after the step, so the conversion must use the pose written in that frame. A
    // camera aimed at its target sees it in the middle, at 0.5 on both axes.
    const glm::vec3 centre = camera->WorldToViewportPoint(target->transform().Position());
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);

    // The target should now appear 70 percent of the way across, so the brain has to turn the
    // camera away from looking straight at it.
    vcam->screenPosition = {0.7f, 0.5f};
    Step();
    const glm::vec3 offCentre = camera->WorldToViewportPoint(target->transform().Position());
    EXPECT_NEAR(offCentre.x, 0.7f, 1e-3f);
    EXPECT_NEAR(offCentre.y, 0.5f, 1e-3f);
}

} // namespace
