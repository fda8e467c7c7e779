// Frame time, the time scale and fixed steps.
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;

// Counts fixed steps per frame and what delta time reads inside them.
class FixedCounter : public engine::Behaviour {
public:
    void FixedUpdate() override {
        ++steps;
        deltaInFixed = engine::Time::DeltaTime();
    }
    int steps = 0;
    float deltaInFixed = 0;
};

class Time : public testing_support::EngineFixture {
protected:
    // Fixed steps in each of `frames` frames.
    std::vector<int> StepsPerFrame(FixedCounter& counter, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            const int before = counter.steps;
            Step();
            out.push_back(counter.steps - before);
        }
        return out;
    }
};

TEST_F(Time, FixedStepsAt60FramesASecond) {
    auto* counter = GameObject::Create()->AddComponent<FixedCounter>();
    // 0.02 s of scaled time per step: five steps every six frames of 1/60 s.
    EXPECT_EQ(StepsPerFrame(*counter, 12), (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    Step(48);
    EXPECT_EQ(counter->steps, 50) << "one second holds fifty steps";
    EXPECT_FLOAT_EQ(counter->deltaInFixed, 0.02f);
}

TEST_F(Time, FixedStepsFollowTheTimeScale) {
    struct Case {
        double scale;
        int stepsPerSecond;
    };
    for (const Case& c : {Case{1.0, 50}, Case{0.5, 25}, Case{2.0, 100}, Case{0.0, 0}}) {
        auto* counter = GameObject::Create()->AddComponent<FixedCounter>();
        Step(); // FixedUpdate, like every frame hook, waits for Start
        Engine().Time().timeScale = c.scale;
        Engine().Time().fixedAccumulator = 0;
        counter->steps = 0;
        Step(60);
        EXPECT_EQ(counter->steps, c.stepsPerSecond) << "time scale " << c.scale;
        engine::Destroy(&counter->gameObject());
    }
}

TEST_F(Time, ScaledAndUnscaledClocks) {
    Step(30);
    engine::Time::SetTimeScale(0.5f);
    Step(30);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.75, 1e-9);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(engine::Time::DeltaTime(), 1.0 / 120, 1e-7);
    EXPECT_NEAR(engine::Time::UnscaledDeltaTime(), 1.0 / 60, 1e-7);
    EXPECT_EQ(engine::Time::FrameCount(), 60u);
    engine::Time::SetTimeScale(-2.f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "a negative scale stops time";
}

TEST(TimeLongFrame, ARealStepIsClampedToAThirdOfASecondAndItsCatchUpToFiveFixedSteps) {
    auto clock = std::make_unique<engine::FixedStepClock>(2.0);
    engine::Engine engine(std::move(clock), nullptr);
    auto* counter = GameObject::Create()->AddComponent<FixedCounter>();
    engine.Frame();
    EXPECT_EQ(counter->steps, 0) << "the steps of the frame before Start are not the component's";
    EXPECT_NEAR(engine.Time().unscaledDeltaTime, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(engine.Time().realtimeSinceStartup, 2.0, 1e-12) << "real time since startup is not clamped";
    engine.Frame();
    // A third of a second holds 16 steps; a frame catches up by five at most and drops the rest.
    EXPECT_EQ(counter->steps, engine::TimeState::kMaxFixedStepsPerFrame);
    EXPECT_LT(engine.Time().fixedAccumulator, engine::TimeState::kFixedStep);
}

} // namespace
