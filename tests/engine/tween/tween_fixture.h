// An engine fixture with a float to tween and the running frames counted in seconds.
#pragma once

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

namespace tween_tests {

class TweenFixture : public testing_support::EngineFixture {
protected:
    engine::TweenManager& Manager() { return Engine().Service<engine::TweenManager>(); }

    // A linear tween of `value` to `end`.
    engine::Tween Linear(float end, float duration) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    // Steps whole frames of 1/60 s.
    void Seconds(double seconds) { RunFor(seconds); }

    float value = 0;
};

} // namespace tween_tests
