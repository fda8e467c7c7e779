/*
 * Checks the path from a target's transform to the pose on the main camera, one frame at a time.
 * The virtual camera works out a goal from its target and offset, damping eases it there, noise is
 * added on top, and the brain's transform carries the result. Most checks therefore read the brain
 * rather than the virtual camera. Damping depends on the previous frame's state, so a test first
 * steps once to settle, then moves something and steps again.
 */
#include "engine/camera_rig/virtual_camera.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::VirtualCamera;

void ExpectVec3Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A brain on a main camera and one virtual camera following a target.
class VirtualCameraTest : public testing_support::EngineFixture {
protected:
    // The base fixture is constructed before this body runs, so objects can be created here. The
    // target stays at the origin, which makes the first goal equal to the offset, (0, 2, -6).
    VirtualCameraTest() {
        GameObject* main = GameObject::Create("Main Camera");
        main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        target = GameObject::Create("Target");
        vcam = GameObject::Create("Follow Cam")->AddComponent<VirtualCamera>();
        vcam->Follow = &target->transform();
        vcam->followOffset = {0.f, 2.f, -6.f};
    }

    // Reads the main camera object's position, so it includes any noise, which the virtual
    // camera's own transform does not.
    glm::vec3 Shown() const { return brain->transform().Position(); }

    // Plain pointers that the fixture never deletes. Once a test has destroyed the target and
    // stepped, `target` must not be used.
    engine::CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
    VirtualCamera* vcam = nullptr;
};

TEST_F(VirtualCameraTest, FollowDampingLagsThenConverges) {
    // The damping times are per axis: x closes in half a second, y at once, z in two seconds.
    vcam->followDamping = {0.5f, 0.f, 2.f};
    Step();
    ExpectVec3Near(Shown(), {0.f, 2.f, -6.f}); // the first step starts at the goal
    // The goal becomes (10, 6, 4). Both x and z then have 10 units to travel, so their progress
    // can be compared directly.
    target->transform().SetPosition({10.f, 4.f, 10.f});
    Step();
    EXPECT_GT(Shown().x, 0.f);
    EXPECT_LT(Shown().x, 2.f);
    EXPECT_FLOAT_EQ(Shown().y, 6.f); // no damping on y
    const float zAfterOne = Shown().z;
    EXPECT_LT(zAfterOne - -6.f, Shown().x); // the slower axis lags more
    RunFor(0.5);
    EXPECT_NEAR(Shown().x, 10.f, 0.15f); // all but about 1% closed after its damping time
    // After 5.5 seconds in all, z has had 2.75 damping times, leaving far less than the tolerance
    // of its 10 units.
    RunFor(5.0);
    ExpectVec3Near(Shown(), {10.f, 6.f, 4.f}, 1e-3f);
}

TEST_F(VirtualCameraTest, OffsetBindingsReadTheOffsetInTheirFrame) {
    struct Case {
        VirtualCamera::BindingMode mode;
        glm::vec3 expected;
    };
    // The target faces world +x (yaw 90) and leans forward 30 degrees.
    const float c = std::cos(glm::radians(30.f)), s = std::sin(glm::radians(30.f));
    // With s = 0.5 and c about 0.866, the last case expects about (-4.2, 4.73, 0). The yaw of 90
    // turns local z into world x, which is why the -6 shows up on x.
    const Case cases[] = {
        {VirtualCamera::BindingMode::World, {0.f, 2.f, -6.f}},
        {VirtualCamera::BindingMode::LockToTargetYaw, {-6.f, 2.f, 0.f}},
        // Leaning pitches the offset: its local (0, 2, -6) becomes (0, 2c + 6s, 2s - 6c) before the yaw.
        {VirtualCamera::BindingMode::LockToTarget, {2.f * s - 6.f * c, 2.f * c + 6.f * s, 0.f}},
    };
    target->transform().SetEulerAngles({30.f, 90.f, 0.f});
    for (const Case& cs : cases) {
        vcam->bindingMode = cs.mode;
        // Makes every case start at its own goal instead of easing over from the pose of the case
        // before.
        vcam->PreviousStateIsValid = false;
        Step();
        ExpectVec3Near(Shown(), cs.expected);
    }
}

TEST_F(VirtualCameraTest, InvalidPreviousStateSnapsPastTheDamping) {
    vcam->followDamping = glm::vec3(3.f);
    Step();
    target->transform().SetPosition({0.f, 0.f, 50.f});
    vcam->PreviousStateIsValid = false;
    Step();
    // The goal is 50 - 6 = 44 on z. With three seconds of damping, one ordinary step would cover
    // only a small part of the 50 units.
    ExpectVec3Near(Shown(), {0.f, 2.f, 44.f});
    // The step sets the flag again, so a snap lasts one frame and damping resumes after it.
    EXPECT_TRUE(vcam->PreviousStateIsValid);
}

TEST_F(VirtualCameraTest, LookAtDampingTurnsGraduallyTowardTheTarget) {
    GameObject* focus = GameObject::Create("Focus");
    // Level with the camera at (0, 2, -6), so the view starts along +z with no pitch and the later
    // turn is pure yaw.
    focus->transform().SetPosition({0.f, 2.f, 10.f});
    vcam->LookAt = &focus->transform();
    vcam->lookAtDamping = 1.f;
    Step();
    ExpectVec3Near(brain->transform().Forward(), {0.f, 0.f, 1.f});
    focus->transform().SetPosition({16.f, 2.f, -6.f}); // straight to the right of the camera
    Step();
    const float firstYaw = brain->transform().EulerAngles().y;
    EXPECT_GT(firstYaw, 0.f);
    EXPECT_LT(firstYaw, 20.f);
    RunFor(3.0);
    EXPECT_NEAR(brain->transform().EulerAngles().y, 90.f, 0.05f);
}

TEST_F(VirtualCameraTest, NoiseWithZeroAmplitudeIsStillAndWithGainsItMoves) {
    engine::CameraNoise& noise = vcam->AddNoise();
    // Only the amplitude is zero; the frequency gain stays at 1, so stillness must come from the
    // amplitude alone.
    noise.AmplitudeGain = 0.f;
    noise.FrequencyGain = 1.f;
    Step();
    const glm::vec3 still = Shown();
    const glm::quat stillRotation = brain->transform().Rotation();
    for (int i = 0; i < 30; ++i) {
        Step();
        // Exact equality on purpose: zero amplitude must not leave even a rounding difference in
        // the pose.
        EXPECT_EQ(Shown(), still);
        EXPECT_EQ(brain->transform().Rotation(), stillRotation);
    }

    noise.AmplitudeGain = 1.5f;
    noise.FrequencyGain = 0.15f;
    float largest = 0.f;
    glm::vec3 last = Shown();
    int moves = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        // The target never moves here, so the whole distance from the still pose is noise.
        const glm::vec3 offset = Shown() - still;
        largest = std::max(largest, glm::length(offset));
        if (Shown() != last) ++moves;
        last = Shown();
        // Each axis stays within amplitude gain times the profile's amplitude.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(offset[axis]), 1.5f * 0.1f + 1e-5f);
    }
    // Every one of the 120 frames must differ from the one before, so the noise may not hold a
    // value across frames.
    EXPECT_EQ(moves, 120);
    EXPECT_GT(largest, 0.01f);
    // The pose without noise is untouched: the virtual camera's own transform stays on its goal.
    ExpectVec3Near(vcam->transform().Position(), still);
}

TEST_F(VirtualCameraTest, NoiseKeepsShakingWhileTheGameTimeIsFrozen) {
    vcam->AddNoise();
    Step();
    engine::Time::SetTimeScale(0.f);
    const glm::vec3 before = Shown();
    // Nothing else moves between the two readings, so a changed position can only come from the
    // noise.
    Step(5);
    EXPECT_NE(Shown(), before);
    EXPECT_NE(vcam->Noise(), nullptr);
    vcam->RemoveNoise();
    EXPECT_EQ(vcam->Noise(), nullptr);
}

TEST_F(VirtualCameraTest, LostTargetLeavesTheCameraWhereItWas) {
    Step();
    // Moves the camera to x = 5 first, so that falling back to the starting pose or to the origin
    // would show.
    target->transform().SetPosition({5.f, 0.f, 0.f});
    vcam->PreviousStateIsValid = false;
    Step();
    Destroy(target);
    Step(3);
    // The reference was set from a plain pointer, yet it tests false once its target is destroyed.
    EXPECT_FALSE(vcam->Follow);
    ExpectVec3Near(Shown(), {5.f, 2.f, -6.f});
}

} // namespace
