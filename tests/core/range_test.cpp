// Float and integer ranges: their random picks, membership and clamping.
#include "core/int_range.h"
#include "core/range.h"

#include "engine/core/random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Draws from the float and integer ranges many times and compares membership and clamping with
// fixed expectations. Tests that judge the spread of the picks seed the shared engine generator
// first, so their draws do not depend on which test ran before. The two kinds differ at the top:
// an integer pick never reaches max, although membership and clamping accept it.
constexpr int kDraws = 20000;

TEST(Range, RandomStaysInsideAndComesCloseToBothEnds) {
    engine::Random::InitState(6);
    const Utils::Range range(2.f, 5.f);
    // Both start outside 2..5 on the wrong side, so the first draw replaces both.
    float lowest = 10, highest = -10;
    for (int i = 0; i < kDraws; ++i) {
        const float v = range.Random();
        ASSERT_TRUE(range.IsInRange(v)) << v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // 20000 even picks over a span of 3 lie about 0.00015 apart, so 0.002 leaves ample room.
    EXPECT_NEAR(lowest, 2.f, 2e-3f);
    EXPECT_NEAR(highest, 5.f, 2e-3f);
}

TEST(Range, RandomOfAnEmptySpanIsThatValue) {
    EXPECT_EQ(Utils::Range(1.5f, 1.5f).Random(), 1.5f);
}

TEST(IntRange, RandomExcludesMaxAndCoversTheRest) {
    engine::Random::InitState(6);
    const Utils::IntRange range(2, 5);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        const int v = range.Random();
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        // The two assertions above end the test on a bad pick; a 5 would otherwise index seen[3],
        // past the end.
        ++seen[v - 2];
    }
    // Even picks give each of 2, 3 and 4 about 6667 hits, so the floor of 5000 tolerates chance
    // but not a skewed pick.
    for (int count : seen)
        EXPECT_GT(count, kDraws / 4);
}

TEST(IntRange, RandomOfAnEmptySpanIsMin) {
    EXPECT_EQ(Utils::IntRange(4, 4).Random(), 4);
    EXPECT_EQ(Utils::IntRange(-3, -3).Random(), -3);
}

TEST(IntRange, MembershipIncludesBothBounds) {
    const Utils::IntRange range(2, 5);
    EXPECT_TRUE(range.IsInRange(2));
    EXPECT_TRUE(range.IsInRange(5));
    EXPECT_FALSE(range.IsInRange(1));
    EXPECT_FALSE(range.IsInRange(6));
}

TEST(Ranges, ClampByValueAndInPlace) {
    struct Case {
        float value, expected;
    };
    const Utils::Range range(-1.f, 3.f);
    const Utils::IntRange ints(-1, 3);
    for (const Case& c : {Case{-5, -1}, Case{-1, -1}, Case{0.5f, 0.5f}, Case{3, 3}, Case{9, 3}}) {
        EXPECT_EQ(range.ClampValue(c.value), c.expected) << c.value;
        float inPlace = c.value;
        range.ClampValue(&inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.value;

        // The cast cuts toward zero, so 0.5 is tested as 0.
        const int i = static_cast<int>(c.value);
        const int expectedInt = i < -1 ? -1 : (i > 3 ? 3 : i);
        EXPECT_EQ(ints.ClampValue(i), expectedInt) << i;
        int intInPlace = i;
        ints.ClampValue(&intInPlace);
        EXPECT_EQ(intInPlace, expectedInt) << i;
    }
}

TEST(Ranges, UsableThroughTheirInterfaces) {
    engine::Random::InitState(3);
    const Utils::Range range(1.f, 2.f);
    const Utils::IRange<float>& asRange = range;
    const Utils::IClampable<float>& asClampable = range;
    EXPECT_TRUE(asRange.IsInRange(1.5f));
    EXPECT_TRUE(range.IsInRange(asRange.Random()));
    EXPECT_EQ(asClampable.ClampValue(7.f), 2.f);
}

} // namespace
