// Int helpers: the coin counter's short form, ordinals and remapping.
#include "core/int_ex.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Utils::IntEx;

// Values below 10,000, negative ones included, are written out in full with separators. From
// 10,000 the form has one rounded decimal, dropped when it is zero, so 12,350 gives 12.4K and
// 99,999 gives 100K. From 100,000 the thousands are whole and cut, not rounded: 9,999,999 gives
// 9,999K. Millions repeat the pattern. INT_MIN is included because its positive counterpart does
// not fit an int.
TEST(IntExKiloFormat, EachBand) {
    struct Case {
        int num;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {250, "250"},
        {9'999, "9,999"},
        {-5'000, "-5,000"},
        {-1'234'567, "-1,234,567"},
        {10'000, "10K"},
        {12'345, "12.3K"},
        {12'350, "12.4K"},
        {99'999, "100K"},
        {100'000, "100K"},
        {123'456, "123K"},
        {9'999'999, "9,999K"},
        {10'000'000, "10M"},
        {12'345'678, "12.3M"},
        {20'000'000, "20M"},
        {99'949'999, "99.9M"},
        {100'000'000, "100M"},
        {1'234'567'890, "1,234M"},
        {INT_MAX, "2,147M"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KiloFormat(c.num), c.expected) << c.num;
}

// The separator applies to digit groups only; the decimal point in 12.3K stays a point.
TEST(IntExKiloFormat, GroupsWithTheGivenSeparator) {
    EXPECT_EQ(KiloFormat(9'999, "."), "9.999");
    EXPECT_EQ(KiloFormat(1'234'567'890, "\u00a0"), "1\u00a0234M");
    EXPECT_EQ(KiloFormat(12'345, " "), "12.3K");
}

TEST(IntExToOrdinal, Suffixes) {
    struct Case {
        int num;
        const char* expected;
    };
    // Numbers ending in 11, 12 or 13 take "th" even above one hundred, so 111 differs from 101.
    // Zero and negative numbers get no suffix.
    const Case cases[] = {
        {-3, "-3"},     {0, "0"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},       {4, "4th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},     {23, "23rd"},
        {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {1002, "1002nd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToOrdinal(c.num), c.expected) << c.num;
}

TEST(IntExRemap, MatchesTheFloatRule) {
    EXPECT_FLOAT_EQ(Remap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Remap(20, 0, 10, 0, 1, true), 1.f);
    // Without clamping, 20 lies at twice the input range and maps to 2.
    EXPECT_FLOAT_EQ(Remap(20, 0, 10, 0, 1, false), 2.f);
    EXPECT_FLOAT_EQ(Remap01(3, 2, 6), 0.25f);
    // Remap01 clamps by itself: (-3 - 2) / 4 would be -1.25.
    EXPECT_FLOAT_EQ(Remap01(-3, 2, 6), 0.f);
}

} // namespace
