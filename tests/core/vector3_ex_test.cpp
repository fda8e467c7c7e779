// Component-wise vector helpers.
#include "core/vector3_ex.h"

#include <gtest/gtest.h>

namespace {

using namespace Utils::Vector3Ex;

// Checks masking and interpolation on small vectors, where the expected numbers can be worked out
// by hand.
TEST(Vector3Ex, MaskKeepsAndInvMaskDrops) {
    const glm::vec3 v(2, 3, 4), mask(1, 0, 0.5f);
    EXPECT_EQ(Mask(v, mask), glm::vec3(2, 0, 2));
    // Each component is scaled by one minus its mask, so a mask of 0.5 leaves 2 of 4.
    EXPECT_EQ(InvMask(v, mask), glm::vec3(0, 3, 2));
}

TEST(Vector3Ex, LerpClampsT) {
    const glm::vec3 from(0, 10, -2), to(4, 20, 2);
    // A quarter of the way from 10 to 20 is 12.5.
    EXPECT_EQ(Lerp(from, to, 0.25f), glm::vec3(1, 12.5f, -1));
    EXPECT_EQ(Lerp(from, to, -1.f), from);
    EXPECT_EQ(Lerp(from, to, 3.f), to);
}

TEST(Vector3Ex, SmoothStepEasesAtBothEnds) {
    const glm::vec3 from(0), to(10, -10, 20);
    EXPECT_EQ(SmoothStep(from, to, 0.5f), glm::vec3(5, -5, 10));
    // 3t^2 - 2t^3 at t = 0.25 is 0.15625
    const glm::vec3 quarter = SmoothStep(from, to, 0.25f);
    // X runs from 0 to 10, hence 10 times 0.15625.
    EXPECT_FLOAT_EQ(quarter.x, 1.5625f);
    EXPECT_FLOAT_EQ(quarter.z, 3.125f);
    EXPECT_EQ(SmoothStep(from, to, 2.f), to);
    EXPECT_EQ(SmoothStep(from, to, -2.f), from);
}

} // namespace
