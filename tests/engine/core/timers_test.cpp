// One-shot timers on real or scaled time, driven by the frame loop.
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Timers : public testing_support::EngineFixture {
protected:
    // Frames stepped until `fired` turns true, at most `limit`; -1 when it never does.
    int FramesUntil(const bool& fired, int limit = 600) {
        // The flag is read after each step, so the result is the 1-based number of the frame that
        // fired the timer; a flag already set on entry still costs one frame and gives 1.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (fired) return i;
        }
        return -1;
    }
};

TEST_F(Timers, RealTimeTimersIgnoreTheTimeScale) {
    for (double scale : {1.0, 0.5, 0.0}) {
        Engine().Time().timeScale = scale;
        bool fired = false;
        engine::Timers::After(0.5, [&] { fired = true; });
        // Half a second is 30 frames of 1/60 s at each scale, even at 0, where scaled time stands
        // still.
        EXPECT_EQ(FramesUntil(fired), 30) << "time scale " << scale;
    }
}

TEST_F(Timers, ScaledTimersFollowTheTimeScale) {
    struct Case {
        double scale;
        int frames;
    };
    for (const Case& c : {Case{1.0, 30}, Case{0.5, 60}, Case{0.0, -1}}) {
        Engine().Time().timeScale = c.scale;
        bool fired = false;
        // The final false puts the timer on scaled time. At scale 0.5 a frame adds 1/120 s, so 0.5
        // s takes 60 frames; at 0 nothing is added and FramesUntil gives up with -1.
        const engine::TimerId id = engine::Timers::After(
            0.5, [&] { fired = true; }, false);
        EXPECT_EQ(FramesUntil(fired), c.frames) << "time scale " << c.scale;
        // At scale 0 the timer is still pending and its callback refers to this iteration's flag.
        // Cancelling it keeps a later frame from writing to a variable that is gone.
        engine::Timers::Cancel(id);
    }
}

TEST_F(Timers, DueTimersFireInDueOrderOnce) {
    std::vector<std::string> fired;
    auto& timers = Engine().Timers();
    // The timers are added out of due order, so insertion order cannot produce the expected
    // sequence.
    timers.After(0.05, [&] { fired.push_back("late"); });
    timers.After(0.01, [&] { fired.push_back("early"); });
    timers.After(0.03, [&] { fired.push_back("middle"); });
    Step(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "middle", "late"}));
    EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(Timers, CancelledTimersNeverFire) {
    bool fired = false;
    const engine::TimerId id = engine::Timers::After(0.1, [&] { fired = true; });
    EXPECT_TRUE(Engine().Timers().IsPending(id));
    engine::Timers::Cancel(id);
    EXPECT_FALSE(Engine().Timers().IsPending(id));
    Step(20);
    EXPECT_FALSE(fired);
}

TEST_F(Timers, ACallbackMayCancelATimerDueInTheSameFrame) {
    auto& timers = Engine().Timers();
    bool secondFired = false;
    engine::TimerId second = 0;
    // The callback captures the id by reference, because the second timer gets its id after this
    // closure is made; a copy would hold 0.
    timers.After(0.01, [&] { timers.Cancel(second); });
    second = timers.After(0.015, [&] { secondFired = true; });
    Step(3); // both are due in the first frame
    EXPECT_FALSE(secondFired);
}

TEST_F(Timers, ACallbackMayCancelItsOwnTimer) {
    auto& timers = Engine().Timers();
    int calls = 0;
    engine::TimerId self = 0;
    self = timers.After(0.01, [&] {
        ++calls;
        timers.Cancel(self);
    });
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ACallbackMayAddTimers) {
    auto& timers = Engine().Timers();
    std::vector<uint64_t> frames;
    timers.After(0.1, [&] {
        frames.push_back(engine::Time::FrameCount());
        // A delay of 0 is already due when added, so it would run in this same frame if the firing
        // pass picked up new timers.
        timers.After(0, [&] { frames.push_back(engine::Time::FrameCount()); });
    });
    Step(10);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1) << "a timer added while firing waits for the next frame";
}

} // namespace
