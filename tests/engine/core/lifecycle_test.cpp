// Component lifecycle: creation order, first frame, execution order of the hooks, deactivation and
// deferred destruction.
#include "engine/core/engine.h"
#include "tests/engine/core/hook_probe.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Ref;
using namespace engine_tests;

// The order of the bases matters: they are destroyed in reverse, so with the fixture first, hooks
// run at shutdown would write to a journal already gone.
class Lifecycle : public JournalHolder, public testing_support::EngineFixture {};

// Notes in Awake whether the rest of its template's hierarchy already exists.
class HierarchyCheck : public engine::Behaviour {
public:
    // Sets no execution order, yet it runs among the probes of order 0, as the place of "built" in
    // the expected journal shows.
    HierarchyCheck(Journal& journal) : journal_(journal) {}
    void Awake() override {
        const engine::Transform* grand = transform().Root()->Find("child/grand");
        // The object alone does not prove that the build is finished; its component is added after
        // it, so that is checked too.
        const bool built = grand && grand->gameObject().GetComponent<Probe>() != nullptr;
        journal_.push_back(built ? "built" : "partial");
    }

private:
    Journal& journal_;
};

// Order -10 comes first wherever it sits in the tree, then order 0 from the root downwards, then
// order 10. Each component gets Awake and OnEnable as a pair before the next one awakes.
// HierarchyCheck was added to the root before its plain probe, so "built" precedes "root.Awake".
TEST_F(Lifecycle, TemplateAwakensInPriorityThenHierarchyOrderAfterTheBuild) {
    const engine::Template tpl{"root", [this](GameObject& root) {
                                   root.AddComponent<LateProbe>(journal, "rootLate");
                                   root.AddComponent<HierarchyCheck>(journal);
                                   root.AddComponent<Probe>(journal, "root");
                                   GameObject* child = GameObject::Create("child", &root.transform());
                                   child->AddComponent<Probe>(journal, "child");
                                   child->AddComponent<EarlyProbe>(journal, "childEarly");
                                   GameObject* grand = GameObject::Create("grand", &child->transform());
                                   grand->AddComponent<Probe>(journal, "grand");
                                   EXPECT_TRUE(journal.empty()) << "a hook ran during the build";
                               }};
    Engine().Instantiate(tpl);
    EXPECT_EQ(journal, (Journal{"childEarly.Awake", "childEarly.OnEnable", "built", "root.Awake",
                                "root.OnEnable", "child.Awake", "child.OnEnable", "grand.Awake",
                                "grand.OnEnable", "rootLate.Awake", "rootLate.OnEnable"}));
}

TEST_F(Lifecycle, InactivePartsOfATemplateWaitForActivation) {
    GameObject* hidden = nullptr;
    const engine::Template tpl{"root", [&](GameObject& root) {
                                   root.AddComponent<Probe>(journal, "root");
                                   // Captured by reference so that the test can reach the object
                                   // after the build and activate it.
                                   hidden = GameObject::Create("hidden", &root.transform());
                                   hidden->AddComponent<Probe>(journal, "hidden");
                                   // Awake waits for the end of the build, so deactivating after
                                   // adding the probe is early enough to hold back both hooks.
                                   hidden->SetActive(false);
                               }};
    Engine().Instantiate(tpl);
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable"}));
    journal.clear();
    // Both hooks run inside this call, without a step.
    hidden->SetActive(true);
    EXPECT_EQ(journal, (Journal{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* object = GameObject::Create();
    object->AddComponent<Probe>(journal, "a");
    // Outside a template, AddComponent runs Awake and OnEnable before it returns.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    Step(2);
    EXPECT_EQ(Only(journal, "Start"), Journal{"a"});
    EXPECT_EQ(Only(journal, "Update"), (Journal{"a", "a"}));
    EXPECT_LT(std::find(journal.begin(), journal.end(), "a.Start"),
              std::find(journal.begin(), journal.end(), "a.Update"));
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsEnabled) {
    GameObject* object = GameObject::Create();
    auto* probe = object->AddComponent<Probe>(journal, "a");
    probe->SetEnabled(false);
    // Drops Awake, OnEnable and the OnDisable from the line above, so that any entry after this
    // comes from the frames.
    journal.clear();
    Step(3);
    EXPECT_TRUE(journal.empty());
    probe->SetEnabled(true);
    Step();
    // OnEnable comes from the SetEnabled call, the rest from the step. There is no second Awake,
    // and no FixedUpdate in the frame in which the component starts.
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ExecutionOrderOrdersEveryHook) {
    // Added latest-first and on different objects, so neither creation nor hierarchy order helps.
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    first->AddComponent<LateProbe>(journal, "late");
    first->AddComponent<Probe>(journal, "mid");
    second->AddComponent<EarlyProbe>(journal, "early");
    Step(2); // the second frame holds the first fixed step
    // Calls the hook directly, so the order can be checked without a change of focus.
    Engine().BroadcastApplicationFocus(true);
    const Journal expected{"early", "mid", "late"};
    for (const char* hook : {"FixedUpdate", "Start", "Update", "LateUpdate", "OnApplicationFocus"}) {
        Journal once = Only(journal, hook);
        // Two frames give six Update entries, of which the first three are one full pass. Taking
        // the minimum keeps a shorter list as it is; resizing straight to 3 would pad it with
        // empty strings.
        once.resize(std::min<size_t>(once.size(), 3));
        EXPECT_EQ(once, expected) << hook;
    }
}

TEST_F(Lifecycle, FrameHooksRunInTheFrameStages) {
    GameObject::Create()->AddComponent<Probe>(journal, "a");
    journal.clear();
    Step(2);
    // The first frame has no fixed step. From the second on, FixedUpdate comes before Update, and
    // Start does not return.
    EXPECT_EQ(journal,
              (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheWholeHierarchyAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    root->AddComponent<Probe>(journal, "root");
    child->AddComponent<Probe>(journal, "child");
    Step();
    journal.clear();
    // Both OnDisable calls happen inside this call, parent first.
    root->SetActive(false);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag stays on; it is inactive only through its parent, which is why
    // activating the root alone brings it back below.
    EXPECT_TRUE(child->ActiveSelf());
    Step();
    EXPECT_EQ(journal.size(), 2u) << "a deactivated component got a frame hook";
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}));
}

// In its first Update, disables one probe and adds another to its own object.
class MidFrameChanger : public engine::Behaviour {
public:
    // Ahead of the plain probes at 0, so the victim is disabled before its turn in the same Update
    // pass.
    static constexpr int ExecutionOrder = -20;
    MidFrameChanger(Journal& journal, engine::Behaviour* victim) : journal_(journal), victim_(victim) {}
    void Update() override {
        // Without this guard, every frame would add another probe.
        if (done_) return;
        done_ = true;
        victim_->SetEnabled(false);
        gameObject().AddComponent<Probe>(journal_, "added");
    }

private:
    Journal& journal_;
    engine::Behaviour* victim_;
    bool done_ = false;
};

// The victim starts before the Update pass begins, so it gets a Start but never an Update, and it
// stays disabled in the second frame.
TEST_F(Lifecycle, ChangesDuringAPassTakeEffectAtOnceOrFromTheNextFrame) {
    GameObject* object = GameObject::Create();
    auto* victim = object->AddComponent<Probe>(journal, "victim");
    object->AddComponent<MidFrameChanger>(journal, victim);
    journal.clear();
    Step(2);
    // The probe disabled earlier in the pass misses it; the one added awakes at once, and its first
    // frame hooks (even the LateUpdate of that frame) wait for its Start in the next frame.
    EXPECT_EQ(journal, (Journal{"victim.Start", "victim.OnDisable", "added.Awake", "added.OnEnable",
                                "added.Start", "added.Update", "added.LateUpdate"}));
}

// Destroys `target` from its Update, then notes the hooks still reaching it in that frame.
class Destroyer : public engine::Behaviour {
public:
    Destroyer(Journal& journal, GameObject* target) : journal_(journal), target_(target) {}
    void Update() override {
        // The reference turns false once the object is gone, so later frames do nothing.
        if (!target_) return;
        engine::Destroy(target_.Get());
        // Destroy only schedules the end: in the same Update the reference must still hold and the
        // object must still give out its probe.
        journal_.push_back(target_ && target_->GetComponent<Probe>() ? "target answers" : "target gone");
    }
    // Marks the end of the frame's hooks, so the journal shows that the teardown comes after them.
    void LateUpdate() override { journal_.push_back("destroyer.LateUpdate"); }

private:
    Journal& journal_;
    Ref<GameObject> target_;
};

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameChildrenFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* grand = GameObject::Create("grand", &child->transform());
    root->AddComponent<Probe>(journal, "root");
    child->AddComponent<Probe>(journal, "child");
    grand->AddComponent<Probe>(journal, "grand");
    // These references watch the objects without keeping them alive; they must turn false when the
    // frame ends.
    Ref<GameObject> rootRef = root, grandRef = grand;
    Ref<Probe> childProbe = child->GetComponent<Probe>();
    Step();
    journal.clear();

    // Created last and with no order of its own, so its Update runs after those of the three
    // probes, and "target answers" follows "grand.Update".
    auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>(journal, root);
    // One frame covers everything: the doomed objects still get LateUpdate, then go from the
    // deepest up, each with OnDisable right before its OnDestroy.
    Step();
    const Journal expected{
        "root.FixedUpdate", "child.FixedUpdate", "grand.FixedUpdate",    "root.Update",
        "child.Update",     "grand.Update",      "target answers",       "root.LateUpdate",
        "child.LateUpdate", "grand.LateUpdate",  "destroyer.LateUpdate", "grand.OnDisable",
        "grand.OnDestroy",  "child.OnDisable",   "child.OnDestroy",      "root.OnDisable",
        "root.OnDestroy",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(childProbe);
    EXPECT_NE(destroyer, nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject* object = GameObject::Create();
    auto* a = object->AddComponent<Probe>(journal, "a");
    // Has another order and so is another type, which is why the search for Probe below cannot
    // find it instead.
    object->AddComponent<LateProbe>(journal, "b");
    Step();
    journal.clear();
    Ref<Probe> ref = a;
    engine::Destroy(a);
    // The component still exists until the frame ends, although searches already pass over it.
    EXPECT_TRUE(ref);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr) << "a component being destroyed is no longer found";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->Components().size(), 1u);
    EXPECT_EQ(Only(journal, "OnDestroy"), Journal{"a"});
    EXPECT_EQ(Only(journal, "Update"), (Journal{"a", "b"})) << "it still gets the rest of its last frame";
}

// Creates an object in its first Update and destroys it at once.
class SpawnAndDestroy : public engine::Behaviour {
public:
    SpawnAndDestroy(Journal& journal) : journal_(journal) {}
    void Update() override {
        // Limits the test to one short-lived object; otherwise each frame would add its four hooks
        // to the journal again.
        if (done_) return;
        done_ = true;
        GameObject* object = GameObject::Create("short-lived");
        object->AddComponent<Probe>(journal_, "a");
        // Comes after Awake and OnEnable have run but before the object's first Start is due.
        engine::Destroy(object);
    }

private:
    Journal& journal_;
    bool done_ = false;
};

TEST_F(Lifecycle, AComponentWhoseObjectIsBeingDestroyedNeverStarts) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    root->AddComponent<Probe>(journal, "root");
    child->AddComponent<Probe>(journal, "child");
    // Destroyed before the first frame. A component that has started keeps its remaining hooks for
    // that frame, but one that has not is never started, and the child shares its parent's fate.
    engine::Destroy(root);
    Step(2);
    EXPECT_TRUE(Only(journal, "Start").empty());
    EXPECT_TRUE(Only(journal, "Update").empty());
    // The teardown still runs, children first, even for components that never started.
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"child", "root"}));
}

TEST_F(Lifecycle, AnObjectDestroyedInTheFrameItWasMadeNeverStarts) {
    GameObject::Create()->AddComponent<SpawnAndDestroy>(journal);
    Step(3);
    // Every Awake and OnEnable is matched by an OnDisable and OnDestroy, with no frame hook
    // between them.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyImmediateRunsTheHooksAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    root->AddComponent<Probe>(journal, "root");
    child->AddComponent<Probe>(journal, "child");
    journal.clear();
    Ref<GameObject> ref = child;
    // No step follows: the hooks run and the reference to the child turns false before this call
    // returns, in the same children-first order as at the end of a frame.
    engine::DestroyImmediate(root);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_FALSE(ref);
}

} // namespace
