/*
 * Checks the life of a single tween: time source, delay, loops, easing, callbacks, killing and the
 * loss of its target. Most tests start a linear tween on the fixture's value, run the engine for
 * some seconds and compare the value with the elapsed share of the duration. Handles are used
 * after their tween has ended as well, since they must then do nothing. The last tests let
 * routines wait on a tween and record the frame in which they go on.
 */
#include "tests/engine/tween/tween_fixture.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

#include <gtest/gtest.h>
#include <vector>

namespace tween_tests {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
namespace Tweens = engine::Tweens;

using TweenTest = TweenFixture;

TEST_F(TweenTest, RealTimeTweenRunsWhileTimeScaleIsZeroAndScaledOneWaits) {
    float scaled = 0;
    // Without SetUpdate a tween advances on scaled time; the one below runs on real time.
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.f, 1.f).SetEase(Ease::Linear);
    Linear(10, 1).SetUpdate(true);
    Engine().Time().timeScale = 0;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(value, 5, 1e-4);
    Engine().Time().timeScale = 1;
    Seconds(0.5);
    // The scaled tween lost the frozen half second and is only halfway, while the other has
    // finished.
    EXPECT_NEAR(scaled, 5, 1e-4);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, ScaledTweenFollowsTheTimeScale) {
    Linear(10, 1);
    Engine().Time().timeScale = 0.5;
    Seconds(1);
    // One real second at scale 0.5 is half a second for the tween, so it reaches 5 of 10.
    EXPECT_NEAR(value, 5, 1e-4);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
    };
    // Each row is type, loops, seconds and value. In a yoyo every second loop runs back: at 1.25 s
    // it is a quarter into the way back, 10 - 2.5 = 7.5. A restart at the same time begins anew
    // and gives 2.5. A loop count of -1 does not end.
    const Case cases[] = {
        {LoopType::Yoyo, 3, 0.5, 5},     {LoopType::Yoyo, 3, 1.25, 7.5}, {LoopType::Yoyo, 3, 2.5, 5},
        {LoopType::Yoyo, 2, 2.0, 0},     {LoopType::Yoyo, 3, 3.0, 10},   {LoopType::Restart, 2, 1.25, 2.5},
        {LoopType::Restart, 2, 2.0, 10}, {LoopType::Yoyo, -1, 5.5, 5},   {LoopType::Yoyo, -1, 4.25, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " at " << c.at);
        value = 0;
        int completed = 0;
        Tween t = Linear(10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        Seconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3);
        // An endless tween has a negative count and is never over; a finite one is over exactly at
        // its last second too.
        const bool over = c.loops > 0 && c.at >= c.loops;
        EXPECT_EQ(completed, over ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !over);
        // Endless and unfinished tweens would go on writing the shared value during the next row.
        t.Kill();
        Step();
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f);
    Seconds(0.5);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4);
}

TEST_F(TweenTest, CustomCurveShapesTheValue) {
    // Any function of progress can serve as the curve; this one jumps at the middle, so the value
    // takes no step between 0 and 1.
    Linear(1, 1).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
    Seconds(0.4);
    EXPECT_FLOAT_EQ(value, 0);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueAfterIt) {
    Linear(10, 1).SetDelay(0.5f);
    Seconds(0.25);
    value = 4; // set by someone else while the tween waits
    Seconds(0.25);
    EXPECT_NEAR(value, 4, 1e-4);
    Seconds(0.5);
    // Half of the way from 4 to 10. Had the start been read when the tween was created, it would
    // be 5.
    EXPECT_NEAR(value, 7, 1e-4);
}

TEST_F(TweenTest, CallbacksRunInOrderAndTheHandleGoesInactive) {
    std::vector<std::string> calls;
    int updates = 0;
    Tween t = Linear(1, 0.1f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    Seconds(0.2);
    // The kill callback also follows a normal completion, after the complete one.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    // 0.1 s is six frames, and the finishing frame counts as an update.
    EXPECT_EQ(updates, 6);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true); // a gone tween's handle is harmless
    t.SetEase(Ease::InBack).SetLoops(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, KillTargetKillsWithoutCompleting) {
    auto* go = engine::GameObject::Create("box");
    int completed = 0, killed = 0;
    // Attaches the same counters to each tween, so the totals below cover all three.
    auto hook = [&](Tween t) { return t.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; }); };
    hook(Tweens::Move(go->transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear));
    hook(Tweens::Scale(go->transform(), 2.f, 1.f));
    Tween other = hook(Linear(1, 1));
    Seconds(0.5);
    // Move and Scale have the transform as their target without being told; the plain value tween
    // has none and is left alone.
    EXPECT_EQ(Tweens::KillTarget(&go->transform()), 2);
    Seconds(1);
    EXPECT_EQ(completed, 1); // only the untargeted one ran to its end
    // Two were killed by target, and the third gets its kill callback on completing.
    EXPECT_EQ(killed, 3);
    EXPECT_NEAR(go->transform().Position().x, 5, 1e-3);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    auto* go = engine::GameObject::Create("box");
    int completed = 0;
    Tweens::Move(go->transform(), {10, 0, 0}, 1.f).OnComplete([&] { ++completed; });
    Seconds(0.1);
    // With true the end value is written and completion reported inside the call, without waiting
    // for a frame.
    EXPECT_EQ(Tweens::KillTarget(&go->transform(), true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(go->transform().Position().x, 10);
}

TEST_F(TweenTest, KillFromItsOwnCallbackIsSafe) {
    // Declared before the tween is made, because the callback refers to this handle in order to
    // kill it.
    Tween t;
    int updates = 0;
    t = Linear(1, 1).OnUpdate([&] {
        if (++updates == 3) t.Kill();
    });
    Seconds(1);
    // Killing during the update stops all later ones, though the tween had most of its second
    // left.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ReusedSlotIsNotReachedThroughAnOldHandle) {
    Tween old = Linear(1, 0.05f);
    Seconds(0.1);
    // The first tween must be gone before the second is created, or its slot could not be taken
    // again.
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Linear(2, 1);
    // A stale handle must not kill the tween that came after it.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, TweenOnDestroyedTargetStopsSafely) {
    auto* go = engine::GameObject::Create("box");
    int completed = 0, killed = 0;
    Tween move = Tweens::Move(go->transform(), {10, 0, 0}, 1.f).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    Seconds(0.2);
    engine::Destroy(go);
    Seconds(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);
    // Losing the target ends the tween quietly: unlike Kill, it runs neither callback.
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(Manager().RunningCount(), 0);
}

TEST_F(TweenTest, MovedObjectGoneStopsATweenRetargetedElsewhere) {
    auto* moved = engine::GameObject::Create("moved");
    auto* owner = engine::GameObject::Create("owner");
    // SetTarget changes what KillTarget looks for, but the tween still depends on the transform it
    // moves.
    Tween t = Tweens::Move(moved->transform(), {1, 0, 0}, 1.f).SetTarget(*owner);
    Seconds(0.1);
    engine::Destroy(moved);
    Seconds(0.2);
    EXPECT_FALSE(t.IsActive());
    // The owner is alive, yet nothing is left to kill: the tween ended with the moved object.
    EXPECT_EQ(Tweens::KillTarget(owner), 0);
}

TEST_F(TweenTest, ValueTweenDiesWithTheComponentItTargets) {
    struct Fade : engine::Behaviour {
        float alpha = 1;
    };
    auto* go = engine::GameObject::Create("panel");
    auto* fade = go->AddComponent<Fade>();
    int writes = 0;
    // The closures hold a bare pointer to the component, so the tween can't tell from them when it
    // is gone. SetTarget ties its life to the component.
    Tween t = Tweens::To([fade] { return fade->alpha; },
                         [fade, &writes](float a) {
                             fade->alpha = a;
                             ++writes;
                         },
                         0.f, 1.f)
                  .SetTarget(*fade);
    Seconds(0.1);
    const int before = writes;
    engine::Destroy(fade);
    Seconds(1);
    EXPECT_EQ(writes, before + 1); // the frame of the destruction still writes, none after it
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallRunsOnRealTimeUnlessTold) {
    int real = 0, scaled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++real; });
    // The last argument false puts the call on scaled time; the default is real time.
    Tweens::DelayedCall(
        0.5f, [&] { ++scaled; }, false);
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { ++real; });
    cancelled.Kill();
    Engine().Time().timeScale = 0;
    Seconds(0.45);
    EXPECT_EQ(real, 0);
    Seconds(0.1);
    // One, not two: the cancelled call would have added to the same counter.
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Engine().Time().timeScale = 1;
    Seconds(0.6);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, TimeScaleTweenOnRealTimeFreezesTheGame) {
    // On scaled time this tween would slow itself down as the scale falls and might not reach 0.
    Tweens::TimeScale(0, 0.2f).SetUpdate(true).SetEase(Ease::Linear);
    Seconds(0.1);
    EXPECT_NEAR(Engine().Time().timeScale, 0.5, 1e-4);
    Seconds(0.1);
    EXPECT_EQ(Engine().Time().timeScale, 0);
    // Real time is essential here, since scaled time stands still at 0.
    Tweens::TimeScale(1, 0.2f).SetUpdate(true);
    Seconds(0.2);
    EXPECT_EQ(Engine().Time().timeScale, 1);
}

TEST_F(TweenTest, FloatHandsEveryValueOver) {
    std::vector<float> seen;
    Tweens::Float(2, 4, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(0.1);
    // 0.05 s is three frames. The start value 2 is not handed over; the first value is already a
    // third of the way.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2 + 2 / 3.f, 1e-4);
    EXPECT_FLOAT_EQ(seen.back(), 4);
}

TEST_F(TweenTest, VectorValuesTweenEveryComponent) {
    glm::vec4 color(1, 0, 0, 1);
    glm::vec2 size(10, 20);
    Tweens::To([&] { return color; }, [&](glm::vec4 c) { color = c; }, glm::vec4(0, 1, 0, 0), 1.f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(20, 0), 1.f)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(color, glm::vec4(0.5f, 0.5f, 0, 0.5f)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(size, glm::vec2(15, 10)), 0, 1e-4);
    Seconds(0.5);
    // The end must be exact in every component, while the halfway check allows rounding.
    EXPECT_EQ(color, glm::vec4(0, 1, 0, 0));
    EXPECT_EQ(size, glm::vec2(20, 0));
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndInTheNextUpdate) {
    int completed = 0;
    Linear(3, 0).OnComplete([&] { ++completed; });
    // Creating the tween writes nothing, even with no duration; the value changes in the next
    // step.
    EXPECT_FLOAT_EQ(value, 0);
    Step();
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentLoop) {
    int completed = 0;
    Tween t = Linear(10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Seconds(1.25); // on the way back
    t.Kill(true);
    // The second loop runs from 10 back to 0, so its end is 0 and not the tween's target of 10.
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(completed, 1);
}

// Notes the frame in which each wait ended, so a test can tell both whether and when a routine
// went on.
struct Waiter : engine::Behaviour {
    std::vector<uint64_t> resumedAt;
    engine::Routine Wait(Tween t) {
        co_await t.WaitForCompletion();
        resumedAt.push_back(engine::Time::FrameCount());
    }
};

TEST_F(TweenTest, RoutineAwaitsCompletionOrKill) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    Tween done = Linear(1, 0.5f);
    Tween killed = Linear(1, 5);
    waiter->StartRoutine(waiter->Wait(done));
    waiter->StartRoutine(waiter->Wait(killed));
    Seconds(0.25);
    killed.Kill();
    Seconds(0.1);
    // After 21 frames only the killed tween has released its routine; the other needs 30.
    ASSERT_EQ(waiter->resumedAt.size(), 1u);
    Seconds(0.25);
    ASSERT_EQ(waiter->resumedAt.size(), 2u);
    EXPECT_EQ(waiter->resumedAt[1], 31u); // completed in frame 30, resumed by the next frame's waits
}

TEST_F(TweenTest, RoutineAwaitingAGoneTweenGoesOnAtOnce) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    // An empty handle has nothing to wait for, so the routine runs to its end inside StartRoutine,
    // with no step in between.
    waiter->StartRoutine(waiter->Wait(Tween{}));
    EXPECT_EQ(waiter->resumedAt.size(), 1u);
}

} // namespace
} // namespace tween_tests
