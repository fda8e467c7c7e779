// The animator's state machine: triggers, conditions, crossfades, speeds, behaviours, root motion.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/relevance_focus.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Turns the one bone about y by a fixed angle, or by an angle growing with the phase.
std::shared_ptr<const AnimationClip> YawClip(const char* name, float degrees, bool loop = true,
                                             AnimationClip::RootCurve root = {}) {
    // The clip lasts one second, so at speed 1 a state's normalizedTime equals the seconds played.
    // The pose ignores the phase, which makes the bone's angle show which state is playing or how
    // far a blend has come.
    return std::make_shared<AnimationClip>(
        name, 1.f, loop,
        [degrees](float, ClipPose& pose) {
            // Index 0 is the only bone of the skeleton that NewController builds.
            pose.SetEuler(0, {0, degrees, 0});
        },
        std::move(root));
}

// The angle doubles as a readout of the phase: 45 degrees means phase 0.5. The length changes only
// how fast the phase grows, so 0.5 s of a 2 s clip adds 0.25.
std::shared_ptr<const AnimationClip> SweepClip(const char* name, float secondsLong) {
    return std::make_shared<AnimationClip>(name, secondsLong, true, [](float phase, ClipPose& pose) {
        pose.SetEuler(0, {0, 90.f * phase, 0});
    });
}

// Tallies the state callbacks so a test can check when and how often they run. Read it through the
// animator's GetBehaviour, because each animator holds an instance of its own.
class CountingBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        ++enters;
        lastEntered = std::string(state.name);
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++updates; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++exits; }
    int enters = 0, updates = 0, exits = 0;
    std::string lastEntered;
};

// Builds a character with a single child bone and an animator on the root. Tests give the animator
// a controller, drive it with Update or Step, and judge the result by the state info and the
// bone's local rotation.
class AnimatorTest : public testing_support::EngineFixture {
protected:
    AnimatorTest() {
        object = GameObject::Create("Character");
        // The child has the same name as the skeleton's one bone in NewController; keep the two in
        // step.
        bone = &GameObject::Create("Bone", &object->transform())->transform();
        animator = object->AddComponent<Animator>();
    }

    std::shared_ptr<AnimatorController> NewController() {
        return std::make_shared<AnimatorController>(
            std::make_shared<Skeleton>(std::vector<std::string>{"Bone"}));
    }

    // States A (bone at 0 degrees) and B (90 degrees); trigger "Go" crossfades A to B over 0.5 s.
    std::shared_ptr<AnimatorController> TwoStates(float crossfade = 0.5f) {
        // No start state is named; the tests rely on A, the first one added, being current once
        // the controller is set.
        auto c = NewController();
        c->AddTrigger("Go");
        c->AddState("A", YawClip("a", 0.f));
        c->AddState("B", YawClip("b", 90.f));
        c->AddTransition("A", "B").If("Go").Duration(crossfade);
        return c;
    }

    // The quaternion's angle is never negative, so a turn of -90 degrees does not read as -90
    // here. A test whose yaw goes below zero has to take the Euler angle instead.
    float BoneYaw() const { return glm::degrees(glm::angle(bone->LocalRotation())); }

    GameObject* object = nullptr;
    Transform* bone = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerCrossfadesFromSourceToDestinationAcrossTheDuration) {
    animator->SetController(TwoStates(0.5f));
    animator->Update(0.f);
    EXPECT_NEAR(BoneYaw(), 0.f, 1e-3f);

    animator->SetTrigger("Go");
    // A zero step starts the transition without using up any of its 0.5 s, so the steps below land
    // on exact fifths.
    animator->Update(0.f);
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("B"));
    EXPECT_FALSE(animator->GetBool("Go")) << "the transition consumes its trigger";
    EXPECT_NEAR(BoneYaw(), 0.f, 1e-3f);

    // Each 0.1 s is a fifth of the crossfade: step 3 expects weight 0.6 and 54 degrees. The loop
    // stops at 4 because the fifth step completes the transition.
    for (int step = 1; step < 5; ++step) {
        animator->Update(0.1f);
        EXPECT_NEAR(animator->TransitionWeight(), step * 0.2f, 1e-4f);
        EXPECT_NEAR(BoneYaw(), 90.f * step * 0.2f, 0.05f) << "step " << step;
    }
    // The fifth step fills the 0.5 s, and B turns from the next state into the current one.
    animator->Update(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("B"));
    EXPECT_NEAR(BoneYaw(), 90.f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerResetBeforeItsTransitionIsEvaluatedDoesNotFire) {
    animator->SetController(TwoStates());
    animator->SetTrigger("Go");
    // No Update may come between setting and resetting, since Update is what evaluates transitions
    // and would consume the trigger.
    animator->ResetTrigger("Go");
    animator->Update(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
}

TEST_F(AnimatorTest, TriggerNoTransitionUsesStaysPendingUntilOneDoes) {
    auto c = NewController();
    c->AddTrigger("Go");
    c->AddTrigger("Next");
    c->AddState("A", YawClip("a", 0.f));
    c->AddState("B", YawClip("b", 90.f));
    c->AddState("C", YawClip("c", 45.f));
    c->AddTransition("A", "B").If("Next").Duration(0.f);
    c->AddTransition("B", "C").If("Go").Duration(0.f);
    animator->SetController(c);

    animator->SetTrigger("Go"); // nothing leaves A on "Go"
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
    // For a trigger, GetBool tells whether it is still pending.
    EXPECT_TRUE(animator->GetBool("Go"));

    animator->SetTrigger("Next");
    animator->Update(0.1f); // A -> B
    animator->Update(0.1f); // the stale "Go" fires B -> C
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("C"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButItsDestination) {
    auto c = NewController();
    c->AddTrigger("Fall");
    c->AddState("A", YawClip("a", 0.f));
    c->AddState("B", YawClip("b", 30.f));
    c->AddState("Fall", YawClip("fall", 90.f));
    c->AddAnyStateTransition("Fall").If("Fall").Duration(0.f);
    animator->SetController(c);

    // The second pass starts in "Fall", where the first one ended, so Play puts the animator back
    // into an ordinary state. The trigger is set anew each time because the transition has
    // consumed it.
    for (const char* start : {"A", "B"}) {
        animator->Play(start);
        animator->SetTrigger("Fall");
        animator->Update(0.f);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Fall")) << "from " << start;
        EXPECT_NEAR(BoneYaw(), 90.f, 1e-3f);
    }

    // Already in the destination: the transition does not restart it and leaves the trigger pending.
    animator->Update(0.4f);
    animator->SetTrigger("Fall");
    animator->Update(0.f);
    // "Fall" was entered at time 0 in the last pass and its clip lasts 1 s, so 0.4 means it simply
    // played on. A restart would show 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
    EXPECT_TRUE(animator->GetBool("Fall"));
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsWhenAllowed) {
    auto c = NewController();
    c->AddTrigger("Again");
    c->AddState("A", YawClip("a", 0.f));
    // ToSelf lifts the default seen in the test above, where an any-state transition does not fire
    // while its destination is already current.
    c->AddAnyStateTransition("A").If("Again").Duration(0.f).ToSelf();
    animator->SetController(c);
    // Moves the time away from 0 first; otherwise a restart could not be told from no restart.
    animator->Update(0.6f);
    animator->SetTrigger("Again");
    animator->Update(0.f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.f, 1e-6f);
}

TEST_F(AnimatorTest, UpdateZeroEvaluatesThePoseWithoutAdvancingTime) {
    auto c = NewController();
    c->AddState("Sweep", SweepClip("sweep", 2.f));
    animator->SetController(c);
    // The second argument is a normalized start time: 0.5 puts the sweep at 45 degrees.
    animator->Play("Sweep", 0.5f);
    bone->SetLocalRotation(glm::quat(1, 0, 0, 0)); // disturbed since the last evaluation

    for (int i = 0; i < 3; ++i) {
        // The first pass has to overwrite the identity rotation set above, and the later ones show
        // that repeated zero steps do not add up.
        animator->Update(0.f);
        EXPECT_NEAR(BoneYaw(), 45.f, 1e-3f);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    }
    animator->Update(0.5f); // a quarter of the 2 s clip
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    EXPECT_NEAR(BoneYaw(), 67.5f, 1e-3f);
}

TEST_F(AnimatorTest, StateSpeedIsScaledByItsFloatParameterAndTheAnimatorSpeed) {
    struct Case {
        float parameter, animatorSpeed, stateSpeed, expectedTime;
    };
    // Expected time is parameter x animator speed x state speed over the 2 s clip, after one
    // second. The last case gives 0.5 x 2 x 1.5 = 1.5 s, which is 0.75 of the clip.
    for (const Case& k : {Case{1.f, 1.f, 1.f, 0.5f}, Case{2.f, 1.f, 1.f, 1.f}, Case{0.f, 1.f, 1.f, 0.f},
                          Case{0.5f, 2.f, 1.5f, 0.75f}}) {
        // A new controller for each case starts the state from time 0 again. The animator itself
        // is shared, so its speed must be set in every case.
        auto c = NewController();
        c->AddFloat("Speed", 1.f);
        c->AddState("Sweep", SweepClip("sweep", 2.f)).SpeedParameter("Speed").Speed(k.stateSpeed);
        animator->SetController(c);
        animator->SetFloat("Speed", k.parameter);
        animator->speed = k.animatorSpeed;
        animator->Update(1.f);
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, k.expectedTime, 1e-5f)
            << "parameter " << k.parameter << ", animator speed " << k.animatorSpeed;
    }
}

TEST_F(AnimatorTest, FloatBoolAndIntConditions) {
    struct Case {
        const char* name;
        // Adds the tested condition to the A to B transition; `set` then changes the parameters
        // just before the single Update.
        std::function<void(AnimatorTransition&)> condition;
        std::function<void(Animator&)> set;
        bool fires;
    };
    // Setting F to exactly 0.5 pins Greater as a strict comparison. Cases with an empty `set` rely
    // on a bool starting out false, and so does "all must hold", where F passes but On does not.
    const std::vector<Case> cases = {
        {"float above", [](auto& t) { t.Greater("F", 0.5f); }, [](Animator& a) { a.SetFloat("F", 0.6f); },
         true},
        {"float not above", [](auto& t) { t.Greater("F", 0.5f); }, [](Animator& a) { a.SetFloat("F", 0.5f); },
         false},
        {"float below", [](auto& t) { t.Less("F", 0.5f); }, [](Animator& a) { a.SetFloat("F", 0.4f); }, true},
        {"bool true", [](auto& t) { t.If("On"); }, [](Animator& a) { a.SetBool("On", true); }, true},
        {"bool false", [](auto& t) { t.If("On"); }, [](Animator&) {}, false},
        {"bool not", [](auto& t) { t.IfNot("On"); }, [](Animator&) {}, true},
        {"int equals", [](auto& t) { t.Equals("I", 3); }, [](Animator& a) { a.SetInteger("I", 3); }, true},
        {"int differs", [](auto& t) { t.Equals("I", 3); }, [](Animator& a) { a.SetInteger("I", 2); }, false},
        {"all must hold", [](auto& t) { t.Greater("F", 0.5f).If("On"); },
         [](Animator& a) { a.SetFloat("F", 1.f); }, false},
    };
    for (const Case& k : cases) {
        auto c = NewController();
        c->AddFloat("F");
        c->AddBool("On");
        c->AddInt("I");
        c->AddState("A", YawClip("a", 0.f));
        c->AddState("B", YawClip("b", 90.f));
        // With no duration the transition completes within one zero step, so being in B afterwards
        // is the same as having fired.
        k.condition(c->AddTransition("A", "B").Duration(0.f));
        animator->SetController(c);
        k.set(*animator);
        animator->Update(0.f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().IsName("B"), k.fires) << k.name;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsUntilTheSourceHasPlayedThatFar) {
    auto c = NewController();
    c->AddState("Throw", SweepClip("throw", 1.f)).Loop(false);
    c->AddState("Idle", YawClip("idle", 0.f));
    // There is no condition here; the exit time alone holds the transition back. It counts in
    // normalized time, so 1 is the end of the clip.
    c->AddTransition("Throw", "Idle").ExitTime(1.f).Duration(0.f);
    animator->SetController(c);
    animator->Update(0.5f);
    // Brings the source to 0.95, just short of the exit time; the next 0.1 s takes it to 1.05.
    animator->Update(0.45f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Throw"));
    animator->Update(0.1f);
    // One more evaluation without time, so the test does not demand that the transition is taken
    // in the very update that passes the exit time.
    animator->Update(0.f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, NonLoopingStateHoldsItsLastPose) {
    auto c = NewController();
    c->AddState("Sweep", SweepClip("sweep", 1.f)).Loop(false);
    animator->SetController(c);
    // The phase stops at 1, hence 90 degrees, while normalizedTime runs on to 1.7. A looping state
    // would have wrapped to 0.7 and shown 63 degrees.
    animator->Update(1.7f);
    EXPECT_NEAR(BoneYaw(), 90.f, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.7f, 1e-5f);
}

TEST_F(AnimatorTest, OnStateEnterRunsOncePerEntry) {
    auto c = TwoStates(0.2f);
    c->AddTrigger("Back");
    c->AddTransition("B", "A").If("Back").Duration(0.f);
    // Attached before SetController, and fetched from the animator afterwards, since the instance
    // that receives the callbacks belongs to the animator.
    c->State(c->FindState("B")).AddBehaviour<CountingBehaviour>();
    animator->SetController(c);
    auto* counter = animator->GetBehaviour<CountingBehaviour>();
    ASSERT_NE(counter, nullptr);

    animator->SetTrigger("Go");
    animator->Update(0.f);
    EXPECT_EQ(counter->enters, 1) << "entered when the transition begins";
    EXPECT_EQ(counter->lastEntered, "B");
    for (int i = 0; i < 5; ++i)
        animator->Update(0.1f);
    EXPECT_EQ(counter->enters, 1);
    // A lower bound, which leaves open whether the update that enters B also counts.
    EXPECT_GE(counter->updates, 5);
    EXPECT_EQ(counter->exits, 0);

    animator->SetTrigger("Back");
    animator->Update(0.f);
    EXPECT_EQ(counter->exits, 1);
    // The first Play comes from A and only enters B. The second leaves B and enters it again,
    // which makes three entries with the one from "Go" and two exits with the one from "Back".
    animator->Play("B");
    animator->Play("B");
    EXPECT_EQ(counter->enters, 3) << "each Play is an entry";
    EXPECT_EQ(counter->exits, 2);
}

TEST_F(AnimatorTest, EveryAnimatorHasItsOwnBehaviourInstances) {
    auto c = TwoStates();
    c->State(c->FindState("B")).AddBehaviour<CountingBehaviour>();
    animator->SetController(c);
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    // Both animators share one controller, so a behaviour stored only there would count the entry
    // for both.
    other->SetController(c);
    animator->Play("B");
    EXPECT_EQ(animator->GetBehaviour<CountingBehaviour>()->enters, 1);
    EXPECT_EQ(other->GetBehaviour<CountingBehaviour>()->enters, 0);
}

class RootMotionTest : public AnimatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RootMotionTest, ClipMovesTheRootOnlyWhenRootMotionIsOn) {
    const bool on = GetParam();
    auto c = NewController();
    // Walks 2 m forward per loop.
    c->AddState("Walk", YawClip("walk", 0.f, true, [](float phase) { return glm::vec3(0, 0, 2.f * phase); }));
    animator->SetController(c);
    object->transform().SetLocalPosition({1, 0, 0});
    // A quarter turn about y takes local +z to world +x, so the test also shows that the motion
    // follows the object's rotation.
    object->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    animator->applyRootMotion = on;
    // 1.25 loops at 2 m each make 2.5 m. The fourth and fifth steps cross the loop's end, where
    // the curve falls back to 0; the root must carry on without jumping back.
    for (int i = 0; i < 5; ++i)
        animator->Update(0.25f);                                                      // a loop and a quarter
    const glm::vec3 expected = on ? glm::vec3(1.f + 2.5f, 0, 0) : glm::vec3(1, 0, 0); // forward is +x now
    EXPECT_NEAR(glm::distance(object->transform().LocalPosition(), expected), 0.f, 1e-4f);
    EXPECT_NEAR(BoneYaw(), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, RootMotionTest, ::testing::Bool());

TEST_F(AnimatorTest, CrossFadeDuringATransitionBlendsOutTheFrozenPose) {
    auto c = TwoStates(1.f);
    c->AddState("C", YawClip("c", -90.f));
    animator->SetController(c);
    animator->SetTrigger("Go");
    animator->Update(0.f);
    animator->Update(0.5f); // half-way A -> B: 45 degrees
    EXPECT_NEAR(BoneYaw(), 45.f, 0.05f);
    animator->CrossFade("C", 1.f);
    animator->Update(0.5f); // half-way from the frozen 45 degrees to -90
    // The Euler angle keeps the sign that BoneYaw drops. Half-way from 45 to -90 is -22.5; had the
    // A to B blend kept running underneath, it would have reached 90 by now and the mix would be
    // 0.
    const float yaw = glm::degrees(glm::eulerAngles(bone->LocalRotation()).y);
    EXPECT_NEAR(yaw, -22.5f, 0.1f);
    animator->Update(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("C"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedAndIgnored) {
    CaptureLogSink log;
    animator->SetController(TwoStates());
    animator->SetTrigger("Nope");
    animator->SetTrigger("Nope");
    animator->SetFloat("Go", 1.f); // a trigger, not a float
    animator->Play("Nowhere");
    // Four bad calls but three warnings: the repeated "Nope" is reported once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
}

TEST_F(AnimatorTest, ControllerReportsTransitionsBetweenUnknownStatesAndNeverTakesThem) {
    CaptureLogSink log;
    auto c = NewController();
    c->AddTrigger("Go");
    c->AddState("A", YawClip("a", 0.f));
    c->AddTransition("A", "Missing").If("Go").Duration(0.f);
    c->AddTransition("Missing", "A").If("Go").Duration(0.f);
    // The errors come while the controller is being built, before any animator uses it. The
    // refused transitions can still be chained with If and Duration.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    animator->SetController(c);
    animator->SetTrigger("Go");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-6f) << "A was not restarted";
}

TEST_F(AnimatorTest, SystemAdvancesEnabledAnimatorsByScaledTime) {
    auto c = NewController();
    c->AddState("Sweep", SweepClip("sweep", 1.f));
    animator->SetController(c);
    auto* paused = GameObject::Create("Paused")->AddComponent<Animator>();
    paused->SetController(c);
    paused->SetEnabled(false);

    Time::SetTimeScale(0.5f);
    Step(6); // 0.1 s of real time, 0.05 s of game time
    // The clip lasts 1 s, so 0.05 s is phase 0.05, and the sweep stands at 4.5 degrees.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f, 1e-4f);
    EXPECT_NEAR(BoneYaw(), 4.5f, 0.01f);
    EXPECT_FLOAT_EQ(paused->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    // Two animators exist, but the disabled one is not counted.
    EXPECT_EQ(Engine().Service<AnimationSystem>().AnimatorCount(), 1);

    Destroy(object);
    // The count is read only after a frame has passed, giving the destruction time to take effect.
    Step();
    EXPECT_EQ(Engine().Service<AnimationSystem>().AnimatorCount(), 0);
}

// Ahead of the focus, beyond full detail, the pose is applied every other frame while time goes on every
// frame; far behind, the animator pauses; near again, it applies its pose every frame.
TEST_F(AnimatorTest, AwayFromTheRelevanceFocusThePoseWaitsForItsTurns) {
    auto c = NewController();
    // At 60 frames a second this sweep turns 0.375 degrees a frame, far above the threshold below,
    // and the counted frames stay well short of its wrap after 240.
    c->AddState("Sweep", SweepClip("sweep", 4.f));
    animator->SetController(c);
    Engine().Service<RelevanceFocus>().SetFocus({0, 0, 0}, {0, 0, 1});
    // Counts a frame as posed when the bone's yaw changed during it, so it only works while the
    // sweep is advancing.
    const auto framesPosed = [&](int frames) {
        int posed = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = BoneYaw();
            Step();
            posed += std::abs(BoneYaw() - before) > 1e-4f;
        }
        return posed;
    };

    object->transform().SetPosition({0, 0, 40});
    // This frame lets the new position take effect before the time is noted and the counting
    // starts.
    Step();
    const float started = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_EQ(framesPosed(8), 4);
    // Half the poses but all of the time: eight frames of 1/60 s over a 4 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime - started, 8.f / 60.f / 4.f, 1e-5f);

    object->transform().SetPosition({0, 0, -30});
    Step();
    const float paused = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_EQ(framesPosed(8), 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, paused);

    object->transform().SetPosition({0, 0, 5});
    // No settling frame this time: the pose must be applied from the very first frame back near
    // the focus.
    EXPECT_EQ(framesPosed(8), 8);
}

} // namespace
