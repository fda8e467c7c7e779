// The character state machine: which state is enabled, the order of Enter/Exit, and refusals before
// the machine is set up.
#include "gameplay/fsm.h"

#include "engine/core/log.h"
#include "gameplay/fsm_state.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fsm_test {

// Runs a small state machine whose states write every hook call into a journal on their shared
// owner, so the tests can compare exact sequences of calls. The carrier object is built inactive,
// with the machine and its states below it, and switching it on creates the machine and enters the
// starting state. Extra states and changes to the starting state therefore have to be made before
// Activate. Refusals are checked through captured log lines, since a refused call leaves no
// journal entry.
struct Owner : engine::Behaviour {
    std::vector<std::string> journal;
};

// The hooks write through Context() without a null check, so they may run only after the machine
// has handed the owner out. Entries join the hook and the object's name, as in "enter Clap".
struct StateBase : Gameplay::FsmState<Owner> {
    void Enter() override { Context()->journal.push_back("enter " + gameObject().Name()); }
    void Exit() override { Context()->journal.push_back("exit " + gameObject().Name()); }
    void HandleInput() override { Context()->journal.push_back("input " + gameObject().Name()); }
    void Update() override { Context()->journal.push_back("update " + gameObject().Name()); }
};

// Passes input on once per frame; without this override the journal would get no "input" entries
// from a Step.
struct Machine : Gameplay::Fsm<StateBase, Owner> {
    void Update() override { HandleInput(); }
};

struct TiredState : StateBase {};
struct ClapState : StateBase {};
// Switches on at once from its own Enter, like a search that finds nothing.
struct BouncingState : StateBase {
    // Both pointers must be set before the state is entered, because Enter uses them unchecked.
    StateBase* next = nullptr;
    Machine* machine = nullptr;
    void Enter() override {
        StateBase::Enter();
        // This call runs while the outer SetState, which called Enter, has not yet returned.
        machine->SetState(next);
    }
};

} // namespace fsm_test

namespace {

using namespace fsm_test;

class FsmTest : public testing_support::EngineFixture {
protected:
    // Builds the owner inactive, so nothing is created until Activate.
    FsmTest() {
        root = engine::GameObject::Create("Carrier");
        root->SetActive(false);
        owner = root->AddComponent<Owner>();
        machine = root->AddComponent<Machine>();
        tired = AddState<TiredState>("Tired");
        clap = AddState<ClapState>("Clap");
        machine->context = owner;
        machine->startingState = tired;
    }
    template <class T> T* AddState(const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        // The machine finds its states among the children of its object, so the parent link is
        // what makes this one take part.
        child->transform().SetParent(&root->transform(), false);
        return child->AddComponent<T>();
    }
    void Activate() {
        root->SetActive(true);
        // Activation has already entered the starting state; dropping that entry lets tests
        // compare only what follows.
        owner->journal.clear();
    }

    engine::CaptureLogSink log;
    engine::GameObject* root = nullptr;
    Owner* owner = nullptr;
    Machine* machine = nullptr;
    TiredState* tired = nullptr;
    ClapState* clap = nullptr;
};

TEST_F(FsmTest, BeforeCreationEverythingIsRefusedWithTheWarning) {
    EXPECT_EQ(machine->CurrentState(), "No state set");
    machine->SetState(clap);
    machine->HandleInput();
    // One warning comes from SetState and one from HandleInput; asking for CurrentState adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("State Machine must be inited first"));
    EXPECT_TRUE(owner->journal.empty());
}

TEST_F(FsmTest, CreationHandsOutTheContextAndEnablesOnlyTheStartingState) {
    Activate();
    EXPECT_EQ(tired->Context(), owner);
    EXPECT_EQ(clap->Context(), owner);
    EXPECT_TRUE(tired->Enabled());
    EXPECT_FALSE(clap->Enabled());
    EXPECT_EQ(machine->CurrentState(), "Tired");
    EXPECT_TRUE(machine->IsState(tired));
}

TEST_F(FsmTest, OnlyTheCurrentStateGetsFrameHooks) {
    Activate();
    Step();
    for (const std::string& line : owner->journal)
        EXPECT_EQ(line.find("Clap"), std::string::npos) << line;
    EXPECT_NE(std::find(owner->journal.begin(), owner->journal.end(), "update Tired"), owner->journal.end());
    EXPECT_NE(std::find(owner->journal.begin(), owner->journal.end(), "input Tired"), owner->journal.end());
}

TEST_F(FsmTest, SwitchExitsDisablesEntersEnablesAndLogsClassNames) {
    Activate();
    // The minimum level is shared by the whole process, so it is saved here and put back after the
    // switch has been logged.
    const engine::LogLevel shown = engine::Log::MinLevel();
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    machine->log = true;
    machine->SetState(clap);
    EXPECT_EQ(owner->journal, (std::vector<std::string>{"exit Tired", "enter Clap"}));
    EXPECT_FALSE(tired->Enabled());
    EXPECT_TRUE(clap->Enabled());
    EXPECT_TRUE(log.Contains("TiredState => ClapState"));
    engine::Log::SetMinLevel(shown);

    owner->journal.clear();
    log.lines.clear();
    // An exit and re-entry of the same state would show up here as "exit Clap", "enter Clap".
    machine->SetState(clap);
    EXPECT_TRUE(owner->journal.empty()) << "switching to the current state does nothing";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FsmTest, SwitchFromInsideEnterEndsOnTheSecondState) {
    auto* bounce = AddState<BouncingState>("Bounce");
    bounce->machine = machine;
    bounce->next = clap;
    Activate();
    machine->SetState(bounce);
    // The inner switch to Clap completes inside Bounce's Enter, so "exit Bounce" comes before the
    // outer call returns.
    EXPECT_EQ(owner->journal,
              (std::vector<std::string>{"exit Tired", "enter Bounce", "exit Bounce", "enter Clap"}));
    EXPECT_TRUE(machine->IsState(clap));
    EXPECT_TRUE(clap->Enabled());
    // The outer SetState resumes after the inner one and must not enable Bounce then, or two
    // states would be running.
    EXPECT_FALSE(bounce->Enabled());
    EXPECT_FALSE(tired->Enabled());
}

TEST_F(FsmTest, AStartingStateCannotSwitchFromItsOwnEnter) {
    auto* bounce = AddState<BouncingState>("Bounce");
    bounce->machine = machine;
    bounce->next = clap;
    machine->startingState = bounce;
    Activate();
    // Enter runs while the machine is still being created, so the switch it asks for is refused
    // with the same warning and Bounce stays current.
    EXPECT_TRUE(machine->IsState(bounce));
    EXPECT_TRUE(bounce->Enabled());
    EXPECT_TRUE(log.Contains("State Machine must be inited first"));
}

TEST_F(FsmTest, StatesOnInactiveChildrenAreNotCollected) {
    auto* hidden = AddState<ClapState>("Hidden");
    // Must come before Activate, as states are collected then; the root is switched on but this
    // child stays off.
    hidden->gameObject().SetActive(false);
    Activate();
    EXPECT_EQ(hidden->Context(), nullptr);
}

} // namespace
