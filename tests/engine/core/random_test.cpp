// Draws made aside leave the shared generator where it was.
#include "engine/core/random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Takes the next values of the shared generator in order. The test compares six draws in a row
// with two runs of three that have throwaway draws between them.
std::vector<float> Draws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(engine::Random::Value());
    return values;
}

TEST(RandomKeepState, DrawsMadeWhileItLivesAreUndoneAtItsEnd) {
    engine::Random::InitState(5);
    const std::vector<float> straight = Draws(6);

    engine::Random::InitState(5);
    std::vector<float> around = Draws(3);
    {
        // Needs a name: an unnamed temporary would end on this line and restore the state at once.
        const engine::Random::KeepState aside;
        Draws(10);
        {
            const engine::Random::KeepState nested;
            Draws(4);
        }
        // Three draws came before and ten within this scope, so this is the 14th value of the
        // seed, not the fourth.
        EXPECT_NE(Draws(1), std::vector<float>{straight[3]}) << "inside, the draws go on";
    }
    const std::vector<float> after = Draws(3);
    around.insert(around.end(), after.begin(), after.end());
    EXPECT_EQ(around, straight);
}

} // namespace
