// Pose blending and clip sampling.
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_pose.h"
#include "engine/core/transform.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Taking the absolute dot makes q and -q count as the same rotation, and the min stops rounding
// above 1 from turning acos into NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

TEST(ClipPose, BlendTakesTheShortestWayAndLerpsOffsets) {
    struct Case {
        float fromYaw, toYaw, weight, expectedYaw;
    };
    // From 170 to -170 is 20 degrees across the half turn, so halfway is 180 rather than 0; a
    // quarter of the way back from -170 covers 5 degrees, giving -175.
    for (const Case& k : {Case{0, 90, 0.5f, 45}, Case{170, -170, 0.5f, 180}, Case{-170, 170, 0.25f, -175},
                          Case{10, 80, 0.f, 10}, Case{10, 80, 1.f, 80}}) {
        ClipPose a(1), b(1);
        a.SetEuler(0, {0, k.fromYaw, 0});
        a.SetOffset(0, {0, 1, 0});
        b.SetEuler(0, {0, k.toYaw, 0});
        b.SetOffset(0, {0, 3, 0});
        a.BlendToward(b, k.weight);
        EXPECT_LT(AngleBetween(a[0].rotation, EulerToQuat({0, k.expectedYaw, 0})), 0.1f)
            << k.fromYaw << " to " << k.toYaw << " by " << k.weight;
        EXPECT_NEAR(a[0].offset.y, 1.f + 2.f * k.weight, 1e-5f);
    }
}

TEST(AnimationClip, LoopingClipsWrapAndOthersHoldTheirEnds) {
    AnimationClip clip(
        "sweep", 2.f, true,
        [](float phase, ClipPose& pose) {
            pose.SetOffset(0, {phase, 0, 0});
        },
        [](float phase) { return glm::vec3(0, 0, 3.f * phase); });
    ClipPose pose(1);
    struct Case {
        float normalizedTime;
        bool loop;
        float phase;
    };
    // Looping keeps the fraction, so 2.75 samples at 0.75; without looping, 1.5 clamps to 1 and
    // -0.5 to 0.
    for (const Case& k : {Case{0.25f, true, 0.25f}, Case{2.75f, true, 0.75f}, Case{1.5f, false, 1.f},
                          Case{-0.5f, false, 0.f}}) {
        clip.Sample(k.normalizedTime, k.loop, pose);
        EXPECT_NEAR(pose[0].offset.x, k.phase, 1e-5f) << k.normalizedTime;
    }
    // Half a second of a two-second clip is phase 0.25.
    clip.SampleAtSeconds(0.5f, pose);
    EXPECT_NEAR(pose[0].offset.x, 0.25f, 1e-5f);

    // The root moves 3 units per loop, and 0.5 to 2.25 spans 1.75 loops. Without looping the end
    // clamps to 1, leaving half a loop, 1.5 units.
    EXPECT_NEAR(clip.RootDisplacement(0.5f, 2.25f, true).z, 3.f * 1.75f, 1e-4f) << "whole loops count";
    EXPECT_NEAR(clip.RootDisplacement(0.5f, 2.25f, false).z, 1.5f, 1e-4f) << "a clip that ends stops moving";
}

} // namespace
