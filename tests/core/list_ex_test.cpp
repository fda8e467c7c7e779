// List helpers: random picks, the next element, shuffling and the weighted pick.
#include "core/list_ex.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Utils::ListEx;

// Divides evenly by 3, 4 and 6, so the expected shares below are whole numbers. The tests that
// draw set a fixed seed first, which makes their counts repeatable.
constexpr int kDraws = 6000;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// How often each value came up in `draws` calls of `pick`.
template <class Pick> std::map<int, int> Histogram(int draws, Pick pick) {
    // A value that is not drawn gets no key, so the map's size is the number of different results.
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i)
        ++seen[pick()];
    return seen;
}

TEST(ListExRandomElement, PicksEveryElementUniformly) {
    engine::Random::InitState(11);
    const std::vector<int> list{10, 20, 30};
    const auto seen = Histogram(kDraws, [&] { return RandomElement(list); });
    ASSERT_EQ(seen.size(), 3u);
    // Each of the three values should come up about 2000 times, give or take 400.
    for (const auto& [value, count] : seen)
        EXPECT_NEAR(count, kDraws / 3, kDraws / 15) << value;
}

TEST(ListExRandomElement, SkipsExceptedElements) {
    engine::Random::InitState(12);
    const std::vector<int> list{1, 2, 3, 4};
    const std::array<int, 2> except{2, 4};
    const auto seen = Histogram(kDraws, [&] { return RandomElement(list, except); });
    ASSERT_EQ(seen.size(), 2u);
    // Two candidates remain with about 3000 draws each, so a bound of 2000 leaves wide room.
    EXPECT_GT(seen.at(1), kDraws / 3);
    EXPECT_GT(seen.at(3), kDraws / 3);
}

TEST(ListExRandomElement, StartsAtMinIndexModuloTheCount) {
    struct Case {
        int minIndex;
        std::vector<int> reachable;
    };
    const std::vector<int> list{0, 1, 2, 3};
    // The start index wraps into the list: 5 % 4 = 1 reaches 1 to 3. A negative one counts from
    // the end, so -1 reaches the last element only; a plain C++ remainder would leave it at -1.
    for (const Case& c :
         {Case{0, {0, 1, 2, 3}}, Case{2, {2, 3}}, Case{3, {3}}, Case{5, {1, 2, 3}}, Case{-1, {3}}}) {
        engine::Random::InitState(13);
        const auto seen = Histogram(kDraws, [&] { return RandomElement(list, c.minIndex); });
        // The map iterates in ascending key order, so the collected values compare directly with
        // the sorted lists above.
        std::vector<int> values;
        for (const auto& entry : seen)
            values.push_back(entry.first);
        EXPECT_EQ(values, c.reachable) << "minIndex " << c.minIndex;
    }
}

TEST(ListExRandomElement, EmptyListOrNothingLeftIsAnError) {
    engine::CaptureLogSink log;
    const std::vector<const char*> empty;
    EXPECT_EQ(RandomElement(empty), nullptr);
    EXPECT_EQ(RandomElement(empty, 2), nullptr);
    const std::vector<int> list{1, 2};
    // The list serves as its own exceptions, which leaves nothing to pick. The 0 is the type's
    // default value and not an element.
    EXPECT_EQ(RandomElement(list, list), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(ListExGetNextInLoop, WrapsAndStartsOverForAnAbsentElement) {
    struct Case {
        int element, expected;
    };
    const std::vector<int> list{0, 1, 2};
    // The absent 9 gives the first element, the same result as wrapping after 2.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{9, 0}})
        EXPECT_EQ(GetNextInLoop(list, c.element), c.expected) << "after " << c.element;
}

TEST(ListExGetNextInLoop, UsesTheFirstOccurrence) {
    const std::vector<std::string> list{"a", "b", "a", "c"};
    // The "a" at position 0 counts; the one at position 2 would give "c".
    EXPECT_EQ(GetNextInLoop(list, "a"), "b");
    EXPECT_EQ(GetNextInLoop(list, "c"), "a");
}

TEST(ListExGetNextInLoop, EmptyListFails) {
    engine::CaptureLogSink log;
    EXPECT_EQ(GetNextInLoop(std::vector<int>{}, 3), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(ListExGetNext, StopsAfterTheLastElement) {
    struct Case {
        int element;
        std::optional<int> expected;
    };
    const std::vector<int> list{0, 1, 2};
    // The end of the list gives no value, but the absent 9 still gives the first element, so the
    // two cases stay distinguishable.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, std::nullopt}, Case{9, 0}})
        EXPECT_EQ(GetNext(list, c.element), c.expected) << "after " << c.element;
    EXPECT_EQ(GetNext(std::vector<int>{}, 1), std::nullopt);
}

TEST(ListExShuffle, KeepsTheElementsAndReachesEveryOrder) {
    engine::Random::InitState(14);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> list{1, 2, 3};
        Shuffle(list);
        ++orders[list];
    }
    // Fisher-Yates gives each of the 3! orders the same chance.
    ASSERT_EQ(orders.size(), 6u);
    // Each order should come up about 1000 times, give or take 200.
    for (const auto& [order, count] : orders) {
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{1, 2, 3}.begin()));
        EXPECT_NEAR(count, kDraws / 6, kDraws / 30);
    }
}

TEST(ListExShuffle, ShortListsStayAsTheyAre) {
    std::vector<int> none, one{7};
    Shuffle(none);
    Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExWeightedIndex, FixedOutcomes) {
    struct Case {
        std::vector<float> weights;
        int expected;
    };
    // An infinite weight wins outright, and the first one wins if there are several. Zero,
    // negative and NaN weights are passed over, so {NaN, 4} can give only index 1. With no usable
    // weight left, or no weights at all, the result is -1.
    const std::vector<Case> cases{
        {{}, -1},     {{0, kInf, 3}, 1}, {{2, 5, kInf, kInf}, 2}, {{0, 0}, -1},
        {{-1, 2}, 1}, {{kNaN, 4}, 1},    {{-kInf, 0, 1}, 2},      {{kNaN, -3}, -1},
    };
    engine::Random::InitState(15);
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(GetRandomWeightedIndex(c.weights), c.expected) << "case " << (&c - cases.data());
}

TEST(ListExWeightedIndex, DrawsInProportionToTheWeights) {
    engine::Random::InitState(16);
    const std::vector<double> weights{1, 0, 3, -2};
    const auto seen = Histogram(kDraws, [&] { return GetRandomWeightedIndex(weights); });
    ASSERT_EQ(seen.size(), 2u);
    // The usable weights add up to 1 + 3 = 4, so index 0 should get about 1500 draws and index 2
    // about 4500, each within 240. The weight of -2 must not lower that total.
    EXPECT_NEAR(seen.at(0), kDraws / 4, kDraws / 25);
    EXPECT_NEAR(seen.at(2), kDraws * 3 / 4, kDraws / 25);
}

} // namespace
