// Routines: each kind of wait, time scale, nesting, and what ends a routine.
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Routine;

// Notes "<label>@<frame>" whenever a routine reaches a step.
struct Trail {
    // Holds the steps in the order they were reached. The fixture owns one trail, and the host and
    // the routines write to it by reference, so a test can start a routine, step some frames, and
    // check both the frame of a step and its place among the others.
    std::vector<std::string> steps;
    void Note(const std::string& label) {
        steps.push_back(label + "@" + std::to_string(engine::Time::FrameCount()));
    }
};

class Host : public engine::Behaviour {
public:
    explicit Host(Trail& trail) : trail_(trail) {}
    // Marks the LateUpdate of each frame, so that a test can tell whether a routine went on before
    // or after it.
    void LateUpdate() override { trail_.Note("late"); }

private:
    Trail& trail_;
};

class Routines : public testing_support::EngineFixture {
protected:
    Routines() {
        Step(); // frame 1 is over: routines started now run their first step at frame 1
        host = GameObject::Create("host")->AddComponent<Host>(trail);
    }

    // The frame at which `label` was noted, or -1.
    int FrameOf(const std::string& label) const {
        // The @ belongs to the text compared, so a label does not match a longer one that starts
        // the same way. The first match wins: for "done@31" the number is read from the fifth
        // character on and gives 31.
        for (const std::string& s : trail.steps)
            if (s.rfind(label + "@", 0) == 0) return std::stoi(s.substr(label.size() + 1));
        return -1;
    }

    Trail trail;
    Host* host = nullptr;
};

// The wait is passed by value and so kept in the coroutine's own frame, but the trail is a
// reference and must outlive the routine.
Routine WaitThen(Trail& trail, engine::WaitSeconds wait) {
    co_await wait;
    trail.Note("done");
}
Routine WaitRealThen(Trail& trail, engine::WaitRealtime wait) {
    co_await wait;
    trail.Note("done");
}

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
    // The trail comes in as a parameter because parameters are kept in the coroutine's frame. A
    // capture would stay in the lambda object and be lost if that went before the routine ended.
    auto routine = [](Trail& trail) -> Routine {
        trail.Note("first");
        co_await engine::NextFrame{};
        trail.Note("second");
        co_await engine::NextFrame{};
        trail.Note("third");
    };
    auto handle = host->StartRoutine(routine(trail));
    // No frame has been stepped yet: the first part ran inside StartRoutine.
    EXPECT_EQ(trail.steps, std::vector<std::string>{"first@1"});
    EXPECT_TRUE(handle.IsRunning());
    Step(3);
    EXPECT_EQ(FrameOf("second"), 2);
    EXPECT_EQ(FrameOf("third"), 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, EndOfFrameComesAfterLateUpdateOfTheSameFrame) {
    auto routine = [](Trail& trail) -> Routine {
        // Moves the routine into frame 2 first, so that the end of frame it then waits for belongs
        // to a frame whose LateUpdate is noted.
        co_await engine::NextFrame{};
        co_await engine::EndOfFrame{};
        trail.Note("end");
    };
    host->StartRoutine(routine(trail));
    Step();
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"late@2", "end@2"}));
}

TEST_F(Routines, ScaledSecondsFollowTheTimeScale) {
    struct Case {
        double timeScale;
        int framesFor05s; // -1: never within 600 frames
    };
    // Half a second takes 30 frames at scale 1, so a frame lasts 1/60 s. At scale 0.5 each frame
    // counts for half of that and 60 are needed, at scale 2 only 15, and at scale 0 the wait never
    // runs out.
    for (const Case& c : {Case{1.0, 30}, Case{0.5, 60}, Case{2.0, 15}, Case{0.0, -1}}) {
        trail.steps.clear();
        Engine().Time().timeScale = c.timeScale;
        const int start = static_cast<int>(engine::Time::FrameCount());
        auto handle = host->StartRoutine(WaitThen(trail, {0.5}));
        // The limit is what ends the round at scale 0, where the routine keeps waiting.
        RunUntil([&] { return !handle.IsRunning(); }, 600);
        const int frame = FrameOf("done");
        // A missing note stays -1; taking the start frame from it would give some other negative
        // number.
        EXPECT_EQ(frame < 0 ? -1 : frame - start, c.framesFor05s) << "time scale " << c.timeScale;
        host->StopAllRoutines();
    }
}

TEST_F(Routines, RealTimeIgnoresTheTimeScale) {
    for (double scale : {1.0, 0.0, 0.25}) {
        trail.steps.clear();
        Engine().Time().timeScale = scale;
        const int start = static_cast<int>(engine::Time::FrameCount());
        host->StartRoutine(WaitRealThen(trail, {0.5}));
        // Ten frames more than the wait needs. The count is fixed, so a wait that stood still at
        // scale 0 would fail the check and not hang the test.
        Step(40);
        EXPECT_EQ(FrameOf("done") - start, 30) << "time scale " << scale;
    }
}

TEST_F(Routines, AZeroWaitStillYieldsAFrame) {
    host->StartRoutine(WaitThen(trail, {0.0}));
    EXPECT_TRUE(trail.steps.empty());
    Step();
    EXPECT_EQ(FrameOf("done"), 2);
}

TEST_F(Routines, PredicateIsCheckedOnceAFrameFromTheNext) {
    int checks = 0;
    bool open = true;
    // The counter and the flag are references to the test's own variables, so the test sees each
    // check as it happens.
    auto routine = [](Trail& trail, int& checks, bool& open) -> Routine {
        co_await engine::WaitUntil{[&] {
            ++checks;
            return open && checks >= 3;
        }};
        trail.Note("done");
    };
    host->StartRoutine(routine(trail, checks, open));
    EXPECT_EQ(checks, 0) << "not checked in the frame it was started";
    Step(5);
    // Checked in frames 2, 3 and 4, and the third check lets it through. The two frames after that
    // add nothing, so the predicate is not called again once it has held.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(FrameOf("done"), 4);
}

// Two waits put its end two frames after its start: begun in frame 1, it ends in frame 3.
Routine Child(Trail& trail) {
    trail.Note("child start");
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    trail.Note("child end");
}

Routine Parent(Trail& trail) {
    trail.Note("parent start");
    // Awaiting a routine runs it at once up to its first wait, so the child's first note has the
    // same frame as the parent's.
    co_await Child(trail);
    trail.Note("parent after");
}

Routine Grandparent(Trail& trail) {
    co_await Parent(trail);
    trail.Note("grandparent after");
    // Puts the second round after the LateUpdate of its frame, which is why "late@3" comes before
    // the second "parent start@3" in the expected steps.
    co_await engine::EndOfFrame{};
    co_await Parent(trail);
    trail.Note("grandparent end");
}

TEST_F(Routines, NestedRoutineIsWaitedForAndThenResumesItsParent) {
    host->StartRoutine(Parent(trail));
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"parent start@1", "child start@1"}));
    Step(4);
    EXPECT_EQ(FrameOf("child end"), 3);
    // The parent goes on in the frame the child ends, as it would after a wait of its own.
    EXPECT_EQ(FrameOf("parent after"), 3);
}

TEST_F(Routines, AChainOfNestedRoutinesGoesOnInOneFrame) {
    host->StartRoutine(Grandparent(trail));
    // Runs frames 2 to 6. The last one adds only "late@6", which shows that nothing of the chain
    // is left running.
    Step(5);
    // The second round starts at the end of frame 3, so its child counts frames 4 and 5.
    const std::vector<std::string> expected{
        "parent start@1",
        "child start@1",
        "late@2",
        "child end@3",
        "parent after@3",
        "grandparent after@3",
        "late@3",
        "parent start@3",
        "child start@3",
        "late@4",
        "child end@5",
        "parent after@5",
        "grandparent end@5",
        "late@5",
        "late@6",
    };
    EXPECT_EQ(trail.steps, expected);
}

TEST_F(Routines, AChildThatEndsAtOnceDoesNotHoldItsParent) {
    auto instant = [](Trail& trail) -> Routine {
        trail.Note("instant");
        // Nothing is awaited here, so this statement is what makes the lambda a coroutine.
        co_return;
    };
    auto parent = [&instant](Trail& trail) -> Routine {
        co_await instant(trail);
        trail.Note("parent after");
    };
    host->StartRoutine(parent(trail));
    // Both notes are there before any frame is stepped: the parent went straight on within
    // StartRoutine.
    EXPECT_EQ(trail.steps, (std::vector<std::string>{"instant@1", "parent after@1"}));
}

Routine Forever(Trail& trail) {
    for (;;) {
        // Waits before its first note, so a routine stopped in the frame it was started leaves no
        // tick.
        co_await engine::NextFrame{};
        trail.Note("tick");
    }
}

TEST_F(Routines, EndWhenTheObjectIsDestroyedOrDeactivatedButNotWhenDisabled) {
    enum class Way { Disable, Deactivate, DeactivateParent, Destroy, DestroyComponent };
    struct Case {
        Way way;
        bool keepsRunning;
    };
    for (const Case& c :
         {Case{Way::Disable, true}, Case{Way::Deactivate, false}, Case{Way::DeactivateParent, false},
          Case{Way::Destroy, false}, Case{Way::DestroyComponent, false}}) {
        // Each case has a parent and child of its own, so that switching off or destroying one
        // cannot affect the next.
        GameObject* parent = GameObject::Create("parent");
        GameObject* object = GameObject::Create("object", &parent->transform());
        auto* owner = object->AddComponent<Host>(trail);
        auto handle = owner->StartRoutine(Forever(trail));
        Step();
        switch (c.way) {
        case Way::Disable:
            owner->SetEnabled(false);
            break;
        case Way::Deactivate:
            object->SetActive(false);
            break;
        case Way::DeactivateParent:
            parent->SetActive(false);
            break;
        case Way::Destroy:
            engine::Destroy(object);
            break;
        case Way::DestroyComponent:
            // Removes just the component; the object it sat on stays, and the routine must end all
            // the same.
            engine::Destroy(owner);
            break;
        }
        // Destroy acts at the end of the frame and not at the call, so the handle is read only
        // after frames have passed.
        Step(2);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning) << static_cast<int>(c.way);
        if (c.way == Way::Deactivate) {
            // Switching the object on again must not revive the routine that switching it off
            // ended.
            object->SetActive(true);
            Step();
            EXPECT_FALSE(handle.IsRunning()) << "a stopped routine stays stopped";
        }
        // Takes the child along, and with it the routine that the Disable case left running.
        engine::Destroy(parent);
        Step();
    }
}

TEST_F(Routines, NoRoutineStartsOnAnInactiveObject) {
    GameObject* object = GameObject::Create();
    auto* owner = object->AddComponent<Host>(trail);
    object->SetActive(false);
    // A handle comes back even though nothing was started, so the caller can ask it without a
    // special case.
    auto handle = owner->StartRoutine(Forever(trail));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopRoutineAndStopAll) {
    auto a = host->StartRoutine(Forever(trail));
    auto b = host->StartRoutine(Forever(trail));
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    Step(2);
    // Both routines were stopped during their first wait, so two more frames bring no tick.
    EXPECT_EQ(FrameOf("tick"), -1);
}

TEST_F(Routines, WaitOnASceneOperation) {
    Engine().Scenes().Registry().Register({5, "extra", "scenes/extra", nullptr});
    auto routine = [](Trail& trail, engine::Engine& engine) -> Routine {
        co_await engine.Scenes().LoadSceneAsync(5);
        trail.Note("loaded");
    };
    host->StartRoutine(routine(trail, Engine()));
    // The label reads as -1 until it is noted, so the run goes on until then or for ten frames at
    // most.
    RunUntil([&] { return FrameOf("loaded") > 0; }, 10);
    EXPECT_NE(Engine().Scenes().GetSceneByBuildIndex(5), nullptr);
    // Asked at frame 1, done at the end of frame 2, seen by the routine in frame 3.
    EXPECT_EQ(FrameOf("loaded"), 3);
}

} // namespace
