// Tuning by level index, and the key-framed curve under it.
#include "world/balance_curve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;
using World::BalanceCurve;

// Checks two layers of tuning: a key-framed curve evaluated by time, and a ramp that turns a level
// index into a float or a rounded int. The expectations sit in tables, so a new case is one more
// row. Times outside the keys give the value of the nearest end key.
TEST(AnimationCurveTest, HermiteSegmentsHeldFlatOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float time, value;
    };
    // The ease at 0.5 is a quarter of the way through its span of 2: 3 x 0.0625 - 2 x 0.015625 =
    // 0.15625, times 10 is 1.5625.
    const Case cases[] = {
        {&line, -1, 0},   {&line, 0.25f, 0.25f}, {&line, 0.5f, 0.5f},    {&line, 2, 1},
        {&ease, 0, 0},    {&ease, 1, 5},         {&ease, 0.5f, 1.5625f}, {&ease, 2, 10},
        {&bump, 0.5f, 1}, {&bump, 0.25f, 0.5f},  {&bump, 0.75f, 0.5f},   {&bump, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys";
}

TEST(AnimationCurveTest, AddedKeysStaySorted) {
    AnimationCurve curve;
    curve.AddKey({1, 10});
    curve.AddKey({0, 0});
    // Added last but timed between the other two, so it has to end up at index 1.
    curve.AddKey({0.5f, 3});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[1].value, 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 3);
}

TEST(BalanceCurveTest, RampsBetweenMinAndMaxOverTheLevelIndex) {
    BalanceCurve length{100, 300, 0, 20};
    BalanceCurve offset{0, 10, 5, 10};
    // With maxValue 0 there is no range to divide by, and the ramp gives its maximum, 7.
    BalanceCurve flat{1, 7, 0, 0};
    struct Case {
        const BalanceCurve* curve;
        float level, value;
    };
    const Case cases[] = {
        {&length, 0, 100},  {&length, 10, 200}, {&length, 20, 300},
        {&length, 35, 300}, {&length, -3, 100}, {&offset, 0, 5}, // below minValue: t = minValue / maxValue
        {&offset, 7, 7},    {&flat, 0, 7},      {&flat, 50, 7},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.curve->GetValue(c.level), c.value) << "level " << c.level;
}

TEST(BalanceCurveTest, IntegerValueRoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {-0.5f, 0}};
    for (auto [value, rounded] : cases) {
        // The zero maxValue hands the second field through unchanged, so the rounding alone is
        // under test.
        BalanceCurve constant{0, value, 0, 0};
        EXPECT_EQ(constant.GetIntValue(0), rounded) << value;
    }
}

} // namespace
