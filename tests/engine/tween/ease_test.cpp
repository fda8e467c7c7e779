/*
 * Checks the easing curves as plain functions of progress, with no engine or tween running. A
 * table gives the expected shape of each curve, and the first two tests walk it to compare end
 * points and sampled behaviour. The others check relations between curves: in-out curves cross the
 * middle, in and out variants mirror each other, and input beyond 1 is not clamped.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
    Ease ease;
    const char* name;
    bool monotonic;  // never turns back
    bool overshoots; // leaves 0..1 on the way
};

// The two flags are independent: back and elastic curves both turn back and leave the range, while
// bounces turn back but stay within it. A curve missing here is skipped by the table tests.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", true, false},
    {Ease::InSine, "InSine", true, false},
    {Ease::OutSine, "OutSine", true, false},
    {Ease::InOutSine, "InOutSine", true, false},
    {Ease::InQuad, "InQuad", true, false},
    {Ease::OutQuad, "OutQuad", true, false},
    {Ease::InOutQuad, "InOutQuad", true, false},
    {Ease::InCubic, "InCubic", true, false},
    {Ease::OutCubic, "OutCubic", true, false},
    {Ease::InOutCubic, "InOutCubic", true, false},
    {Ease::InQuart, "InQuart", true, false},
    {Ease::OutQuart, "OutQuart", true, false},
    {Ease::InOutQuart, "InOutQuart", true, false},
    {Ease::InQuint, "InQuint", true, false},
    {Ease::OutQuint, "OutQuint", true, false},
    {Ease::InOutQuint, "InOutQuint", true, false},
    {Ease::InExpo, "InExpo", true, false},
    {Ease::OutExpo, "OutExpo", true, false},
    {Ease::InOutExpo, "InOutExpo", true, false},
    {Ease::InCirc, "InCirc", true, false},
    {Ease::OutCirc, "OutCirc", true, false},
    {Ease::InOutCirc, "InOutCirc", true, false},
    {Ease::InBack, "InBack", false, true},
    {Ease::OutBack, "OutBack", false, true},
    {Ease::InOutBack, "InOutBack", false, true},
    {Ease::InElastic, "InElastic", false, true},
    {Ease::OutElastic, "OutElastic", false, true},
    {Ease::InOutElastic, "InOutElastic", false, true},
    {Ease::InBounce, "InBounce", false, false},
    {Ease::OutBounce, "OutBounce", false, false},
    {Ease::InOutBounce, "InOutBounce", false, false},
};

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (const EaseCase& c : kCases) {
        // Names the curve in a failure message, since the loop shares its expectations between all
        // rows.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
    }
}

TEST(Ease, ShapeOnTheWay) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        float previous = EaseValue(c.ease, 0), low = previous, high = previous;
        bool turnedBack = false;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EaseValue(c.ease, i / 1000.f);
            // The small margin keeps float rounding on flat stretches from counting as a turn.
            turnedBack |= v < previous - 1e-6f;
            low = std::min(low, v);
            high = std::max(high, v);
            previous = v;
        }
        EXPECT_EQ(!turnedBack, c.monotonic);
        // An excursion counts from a thousandth beyond either end, far above rounding error.
        EXPECT_EQ(low < -1e-3f || high > 1 + 1e-3f, c.overshoots);
    }
}

TEST(Ease, InOutCurvesAreHalfwayAtTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-4) << static_cast<int>(e);
}

TEST(Ease, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},    {Ease::InSine, Ease::OutSine},
        {Ease::InExpo, Ease::OutExpo},     {Ease::InCirc, Ease::OutCirc},      {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.7f})
            EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-4)
                << static_cast<int>(in) << " at " << t;
}

TEST(Ease, FormulaContinuesPastTheEnd) {
    EXPECT_NEAR(EaseValue(Ease::Linear, 1.5f), 1.5f, 1e-6);
    // 1 - (1 - 1.5)^2 = 0.75: the parabola has passed its top at 1 and comes down again. Clamped
    // input would give 1.
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 1.5f), 0.75f, 1e-6);
}

} // namespace
