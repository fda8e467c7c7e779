// The relevance focus: full detail near it along the view, coarser work further out, sleep beyond.
#include "engine/core/relevance_focus.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Relevance;
using engine::RelevanceFocus;

// Tests set or clear a focus through the service, then ask for the relevance and the update
// interval at a point. OnTurn is static and needs no focus: it decides from the interval, the
// frame and an id alone.
class RelevanceFocusTest : public testing_support::EngineFixture {
protected:
    RelevanceFocus& Focus() { return Engine().Service<RelevanceFocus>(); }
};

TEST_F(RelevanceFocusTest, WithoutAFocusEverythingIsFull) {
    EXPECT_EQ(Focus().At({0, 0, 1000}), Relevance::Full);
    EXPECT_EQ(Focus().UpdateInterval({0, 0, -1000}), 1);
}

TEST_F(RelevanceFocusTest, ZonesRunAlongTheViewFromTheFocus) {
    // The view looks along +x, tilted down: only its direction on the ground counts.
    Focus().SetFocus({10, 0, 0}, {2, -1, 0});
    struct Case {
        float x;
        Relevance relevance;
        int interval;
    };
    // The focus is at x 10. Ahead, detail is full up to 25 away (x 35), reduced at interval 2 up
    // to 50 (x 60) and at interval 4 up to 300 (x 310). Behind, it is full at 10 away (x 0),
    // reduced up to 20 (x -10) and dormant from there. Dormant goes with interval 0.
    const Case cases[] = {
        {10, Relevance::Full, 1},     {35, Relevance::Full, 1},     {0, Relevance::Full, 1},
        {36, Relevance::Reduced, 2},  {60, Relevance::Reduced, 2},  {61, Relevance::Reduced, 4},
        {310, Relevance::Reduced, 4}, {311, Relevance::Dormant, 0}, {-1, Relevance::Reduced, 2},
        {-10, Relevance::Reduced, 2}, {-11, Relevance::Dormant, 0},
    };
    for (const Case& c : cases) {
        // Sideways and height do not matter.
        const glm::vec3 at(c.x, 3.f, -40.f);
        EXPECT_EQ(Focus().At(at), c.relevance) << "x " << c.x;
        EXPECT_EQ(Focus().UpdateInterval(at), c.interval) << "x " << c.x;
    }
    // With the focus still set, the point below would lie 510 behind it and be dormant.
    Focus().ClearFocus();
    EXPECT_EQ(Focus().At({-500, 0, 0}), Relevance::Full);
}

TEST_F(RelevanceFocusTest, TurnsAreSpreadOverTheFramesBetween) {
    for (int interval : {2, 4}) {
        int turnsOfOne = 0, turnsInOneFrame = 0;
        // Eight frames hold whole rounds of both intervals: 4 turns at interval 2 and 2 turns at
        // interval 4. The second loop expects the same share among eight ids in a single frame, so
        // the work does not bunch up.
        for (uint64_t frame = 0; frame < 8; ++frame)
            turnsOfOne += RelevanceFocus::OnTurn(interval, frame, 7);
        for (uint64_t id = 0; id < 8; ++id)
            turnsInOneFrame += RelevanceFocus::OnTurn(interval, 5, id);
        EXPECT_EQ(turnsOfOne, 8 / interval);
        EXPECT_EQ(turnsInOneFrame, 8 / interval);
    }
    EXPECT_TRUE(RelevanceFocus::OnTurn(1, 3, 5));
    EXPECT_FALSE(RelevanceFocus::OnTurn(0, 0, 0)) << "dormant never has a turn";
}

} // namespace
