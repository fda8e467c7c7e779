// Float helpers: remapping, range tests, rounding to a step and approximate equality.
#include "core/float_ex.h"

#include <gtest/gtest.h>

namespace {

using namespace Utils::FloatEx;

TEST(FloatExRemap, LinearWithOptionalClamp) {
    struct Case {
        float value, from1, to1, from2, to2;
        bool clamp;
        float expected;
    };
    const Case cases[] = {
        {5, 0, 10, 0, 1, false, 0.5f},
        {20, 0, 10, 0, 1, true, 1.f},
        {20, 0, 10, 0, 1, false, 2.f},
        {-5, 0, 10, 0, 1, true, 0.f},
        {2.5f, 0, 10, 100, 200, false, 125.f},
        {5, 10, 0, 0, 1, false, 0.5f}, // a reversed source range
        {3, 0, 10, 1, 0, false, 0.7f}, // a reversed target range
        // Clamping keeps from2 as the lower bound: with from2 > to2 every result below from2 gives from2,
        // every other one gives to2.
        {3, 0, 10, 1, 0, true, 1.f},
        {-4, 0, 10, 1, 0, true, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Remap(c.value, c.from1, c.to1, c.from2, c.to2, c.clamp), c.expected)
            << c.value << " in [" << c.from1 << ", " << c.to1 << "] to [" << c.from2 << ", " << c.to2 << "]";
}

TEST(FloatExRemap01, ClampedToTheUnitRange) {
    EXPECT_FLOAT_EQ(Remap01(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(Remap01(25, 10, 20), 1.f);
    EXPECT_FLOAT_EQ(Remap01(5, 10, 20), 0.f);
    EXPECT_FLOAT_EQ(Remap01(12, 20, 10), 0.8f);
}

TEST(FloatExInRange, IncludesBothBounds) {
    EXPECT_TRUE(InRange(1, 1, 2));
    EXPECT_TRUE(InRange(2, 1, 2));
    EXPECT_FALSE(InRange(0.999f, 1, 2));
    EXPECT_FALSE(InRange(1.5f, 2, 1));
}

TEST(FloatExRoundTo, HalvesGoToTheEvenMultiple) {
    struct Case {
        float f, to, expected;
    };
    const Case cases[] = {
        {2.5f, 1, 2},   {3.5f, 1, 4},   {-2.5f, 1, -2},       {2.6f, 1, 3},          {7.5f, 5, 10},
        {12.5f, 5, 10}, {12.6f, 5, 15}, {0.3f, 0.25f, 0.25f}, {0.375f, 0.25f, 0.5f}, {-7, 5, -5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RoundTo(c.f, c.to), c.expected) << c.f << " to " << c.to;
}

TEST(FloatExApprox, ToleranceGrowsWithTheMagnitude) {
    struct Case {
        float x, y, epsilon;
        bool expected;
    };
    const Case cases[] = {
        {1, 1, 0, true},        // equal values pass even with no tolerance
        {0, 0.99f, 0.1f, true}, // e = (0 + 0.99 + 10) * 0.1 = 1.099
        {0, 1.2f, 0.1f, false},
        {0, 10, 0.51f, true},  // e = 10.2
        {0, 10, 0.49f, false}, // e = 9.8
        {1000, 1001, 0.001f, true},
        {1000, 1003, 0.001f, false},
        {-1, 1, 0.2f, true},  // e = 2.4
        {-1, 1, 0.1f, false}, // e = 1.2
    };
    for (const Case& c : cases)
        EXPECT_EQ(Approx(c.x, c.y, c.epsilon), c.expected) << c.x << " ~ " << c.y << " at " << c.epsilon;
}

TEST(FloatExApprox, TheBoundIsStrict) {
    EXPECT_FALSE(Approx(0.f, 6.f, 0.375f)); // e = (0 + 6 + 10) * 0.375 = 6 exactly
    EXPECT_FALSE(Approx(6.f, 0.f, 0.375f));
    EXPECT_TRUE(Approx(0.f, 6.f, 0.376f));
}

} // namespace
