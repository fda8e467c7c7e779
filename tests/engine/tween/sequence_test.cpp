/*
 * Checks how sequences lay tweens, pauses and callbacks on one timeline and play them as a unit.
 * Each test builds a sequence from Ramp tweens over the fixture's floats, advances the engine by
 * seconds or single frames, and compares the floats and the logged callback order with the
 * position on the timeline. Later tests cover loops, nesting, and what happens to held tweens when
 * the sequence is killed, loses a target or has already started.
 */
#include "tests/engine/tween/tween_fixture.h"

#include "engine/core/game_object.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tween_tests {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace Tweens = engine::Tweens;

class SequenceTest : public TweenFixture {
protected:
    // A linear tween of `slot` from 0 to 1.
    Tween Ramp(float& slot, float duration) {
        // Both closures refer to the slot itself, so it must outlive the tween.
        return Tweens::To([&slot] { return slot; }, [&slot](float v) { slot = v; }, 1.f, duration)
            .SetEase(Ease::Linear);
    }
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalPlaceOnOneTimeline) {
    engine::Sequence s = Tweens::NewSequence();
    // Spans in seconds: a 0 to 1, b 0 to 0.5 beside it, c 1 to 2, d 0.25 to 0.75, the pause 2 to
    // 2.5, then the callback. The insert ends before the timeline does and so adds no length.
    s.Append(Ramp(a, 1))
        .Join(Ramp(b, 0.5f))
        .Append(Ramp(c, 1))
        .Insert(0.25f, Ramp(d, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); });
    s.OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Seconds(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_NEAR(d, 0.5f, 1e-4);
    Seconds(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(c, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(d, 1);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(c, 1);
    // At 2.25 s the playhead is inside the closing pause, so neither callback is due.
    EXPECT_TRUE(log.empty());
    Seconds(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAndNestedCompletionsRunInTimelineOrder) {
    engine::Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(Ramp(a, 0.1f).OnComplete([&] { log.push_back("a"); }))
        .AppendCallback([&] { log.push_back("after a"); })
        .InsertCallback(0.05f, [&] { log.push_back("mid a"); });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Seconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "mid a", "a", "after a"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    auto* hand = engine::GameObject::Create("hand");
    engine::Transform& t = hand->transform();
    int cycles = 0;
    // One cycle lasts 0.2 + 0.3 + 1.6 + 0.2 + 0.2 = 2.5 s. The checks fall at 0.5 and 2.5 s of the
    // first two cycles.
    Tweens::NewSequence()
        .AppendInterval(0.2f)
        .Append(Tweens::Scale(t, 0.8f, 0.3f))
        .AppendInterval(1.6f)
        .Append(Tweens::Scale(t, 1.f, 0.2f))
        .AppendInterval(0.2f)
        .AppendCallback([&] { ++cycles; })
        .SetLoops(-1)
        .SetUpdate(true);
    Engine().Time().timeScale = 0; // the hint keeps moving in a frozen game
    Seconds(0.5);
    EXPECT_NEAR(t.LocalScale().x, 0.8f, 1e-5);
    Seconds(2);
    EXPECT_EQ(cycles, 1);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1);
    Seconds(0.5);
    EXPECT_NEAR(t.LocalScale().x, 0.8f, 1e-5);
    Seconds(2);
    EXPECT_EQ(cycles, 2);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    Tweens::NewSequence().Append(Ramp(a, 1)).Append(Ramp(b, 1)).SetLoops(2, LoopType::Yoyo);
    // The whole run lasts 4 s, and past 2 s the position on the timeline is 4 minus the time: 2.5
    // s plays 1.5 again and 3.5 s plays 0.5.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    Seconds(1);
    EXPECT_NEAR(b, 0.5f, 1e-4); // on the way back b runs first
    EXPECT_FLOAT_EQ(a, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(a, 0);
}

TEST_F(SequenceTest, SequenceInsideASequencePlaysInItsPlace) {
    engine::Sequence inner = Tweens::NewSequence();
    inner.Append(Ramp(a, 0.5f)).AppendCallback([&] { log.push_back("inner end"); });
    engine::Sequence outer = Tweens::NewSequence();
    outer.Append(Ramp(b, 0.5f)).Append(inner).AppendCallback([&] { log.push_back("outer end"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1);
    // The outer timeline is at 0.75 s, which is 0.25 s into the inner one, so a is halfway.
    Seconds(0.75);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Seconds(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end", "outer end"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatItHolds) {
    Tween inner = Ramp(a, 1);
    int killed = 0;
    engine::Sequence s = Tweens::NewSequence();
    s.Append(inner).OnKill([&] { ++killed; });
    Seconds(0.5);
    // The direct kill is ignored while the sequence holds the tween; only s.Kill() below ends
    // both.
    inner.Kill(); // goes with its sequence only
    EXPECT_TRUE(inner.IsActive());
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(killed, 1);
    Seconds(0.5);
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_EQ(Manager().RunningCount(), 0);
}

TEST_F(SequenceTest, DestroyedTargetInsideEndsTheSequence) {
    auto* go = engine::GameObject::Create("box");
    engine::Sequence s = Tweens::NewSequence();
    s.Append(Ramp(a, 0.5f)).Append(Tweens::Move(go->transform(), {1, 0, 0}, 0.5f));
    // The move would start at 0.5 s, so its target is destroyed before it has run at all.
    Seconds(0.25);
    engine::Destroy(go);
    Seconds(0.5);
    // At 0.75 s of a 1 s timeline it would still be active had the target lived.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PlacingAfterTheStartIsRefused) {
    engine::Sequence s = Tweens::NewSequence();
    s.Append(Ramp(a, 1));
    Step();
    Tween late = Ramp(b, 1);
    // The sequence has begun, so its length stays 1 and the refused tween keeps running outside
    // it.
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Seconds(0.5);
    EXPECT_NEAR(b, 0.5f, 0.02f); // it runs on its own
}

} // namespace
} // namespace tween_tests
