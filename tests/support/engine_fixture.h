// A headless engine with the fixed 1/60 s clock and scripted input, and helpers to step it. The game's
// process-wide state is reset before the engine is made and after it is gone, so no test sees what
// an earlier one left behind.
#pragma once

#include "core/process_state.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Kernel::ResetProcessState();
        auto input = std::make_unique<engine::ScriptedInput>();
        input_ = input.get();
        engine_ =
            std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(), std::move(input));
    }

    ~EngineFixture() override {
        engine_.reset();
        Kernel::ResetProcessState();
    }

    engine::Engine& Engine() { return *engine_; }
    engine::ScriptedInput& Finger() { return *input_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine_->Frame();
    }

    // Steps until `done` holds, at most `maxFrames`; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine_->Frame();
        }
        return done();
    }

    // Steps for `seconds` of real (unscaled) time.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

private:
    engine::ScriptedInput* input_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace testing_support
