// What components register with the console: bad registrations refused with one warning each, and the
// collection order (scene and hierarchy, operations before fields, live owners on active objects).
#include "console/command_registry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Console::CommandRegistry;
using Console::ConsoleCommand;

// Offers one operation and one float, so both kinds of command can be registered on it. The count
// sits in the instance, so a test can tell which of two probes a command reached.
struct Probe : engine::Behaviour {
    int runs = 0;
    float speed = 1;
    void Run() { ++runs; }
};

class CommandRegistryTest : public testing_support::EngineFixture {
protected:
    // Without a parent the probe becomes a root object, so the order of these calls sets the order
    // of the roots that the collection test relies on.
    Probe* MakeProbe(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<Probe>();
    }
    // Collects afresh on each call, so the names reflect which objects are active and alive at
    // that moment, not at registration.
    std::vector<std::string> CollectedNames() {
        std::vector<std::string> names;
        for (const auto& c : Registry().Collect())
            names.push_back(c->Name);
        return names;
    }
    CommandRegistry& Registry() { return CommandRegistry::Current(); }
};

// Every case is tried twice: the first try must return false and log one warning, the second must
// return false and log nothing more. The accepted "Run" has to be registered beforehand, because
// the "added twice" case needs a name to collide with and the closing check expects to find that
// one command alone.
TEST_F(CommandRegistryTest, BadRegistrationsAreRefusedWithOneWarningEach) {
    Probe* probe = MakeProbe("Probe");
    ASSERT_TRUE(Registry().AddMethod(*probe, ConsoleCommand("Run"), &Probe::Run));
    struct Case {
        const char* what;
        // Wrapped as a callable so the loop can repeat the very same registration; the lambdas
        // capture the probe by reference and must not outlive the test body.
        std::function<bool()> add;
        const char* warning;
    };
    // Both slider ranges are refused for the same reason: 2 to 2 has no width and 3 to 1 runs
    // backwards, so a valid range needs its minimum strictly below its maximum. The last case
    // gives slider limits to AddMethod, which takes operations and refuses a command described as
    // a field.
    const Case cases[] = {
        {"unknown key",
         [&] { return Registry().AddMethod(*probe, ConsoleCommand("Jump", "NoSuchKey"), &Probe::Run); },
         "\"NoSuchKey\""},
        {"same name twice",
         [&] { return Registry().AddMethod(*probe, ConsoleCommand("Run", "F2"), &Probe::Run); },
         "added twice"},
        {"no name", [&] { return Registry().AddMethod(*probe, ConsoleCommand(""), &Probe::Run); }, "no name"},
        {"empty range",
         [&] { return Registry().AddField(*probe, ConsoleCommand("Speed", 2.f, 2.f), &probe->speed); },
         "empty slider range"},
        {"reversed range",
         [&] { return Registry().AddField(*probe, ConsoleCommand("Speed", 3.f, 1.f), &probe->speed); },
         "empty slider range"},
        {"no field", [&] { return Registry().AddField(*probe, ConsoleCommand("Size", 0.f, 1.f), nullptr); },
         "no field"},
        {"field as operation",
         [&] { return Registry().AddMethod(*probe, ConsoleCommand("Speed", 0.f, 1.f), [] {}); },
         "field command"},
    };
    for (const Case& c : cases) {
        // A new sink for each case starts the count at zero, so the 1 expected after both tries
        // belongs to this case alone.
        engine::CaptureLogSink log;
        EXPECT_FALSE(c.add()) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(log.Contains(c.warning)) << c.what;
        EXPECT_FALSE(c.add()) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what << ": warned again";
    }
    EXPECT_EQ(CollectedNames(), std::vector<std::string>{"Run"}) << "nothing refused is collected";
}

// The registry stores key names in lower case: "F1" comes back as "f1", while "space" is already
// in that form. The console tests press keys by these lower-case names.
TEST_F(CommandRegistryTest, KeyNamesAreTakenInAnyCase) {
    Probe* probe = MakeProbe("Probe");
    ASSERT_TRUE(Registry().AddMethod(*probe, ConsoleCommand("Run", "F1"), &Probe::Run));
    ASSERT_TRUE(Registry().AddMethod(*probe, ConsoleCommand("Walk", "space"), &Probe::Run));
    const auto commands = Registry().Collect();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0]->Command.Key, "f1");
    EXPECT_EQ(commands[1]->Command.Key, "space");
}

// Registration runs Second, Child, First, yet the result follows the hierarchy: First, then its
// child, then Second. Within Second the operation precedes the slider although the slider was
// registered first. Hidden drops out because its object is inactive and Doomed because it is
// destroyed, while Disabled stays in its place.
TEST_F(CommandRegistryTest, CollectsInHierarchyOrderWithOperationsBeforeFields) {
    Probe* first = MakeProbe("First");
    Probe* child = MakeProbe("Child", &first->transform());
    Probe* second = MakeProbe("Second");
    Probe* hidden = MakeProbe("Hidden");
    Probe* disabled = MakeProbe("Disabled");
    Probe* doomed = MakeProbe("Doomed");
    // Registered out of order: the scene decides.
    Registry().AddField(*second, ConsoleCommand("Second speed", 0.f, 2.f), &second->speed);
    Registry().AddMethod(*second, ConsoleCommand("Second run"), &Probe::Run);
    Registry().AddMethod(*child, ConsoleCommand("Child run"), &Probe::Run);
    Registry().AddMethod(*first, ConsoleCommand("First run"), &Probe::Run);
    Registry().AddMethod(*hidden, ConsoleCommand("Hidden run"), &Probe::Run);
    Registry().AddMethod(*disabled, ConsoleCommand("Disabled run"), &Probe::Run);
    Registry().AddMethod(*doomed, ConsoleCommand("Doomed run"), &Probe::Run);
    // These changes come after registration on purpose: whether a command is listed is decided
    // when collecting, not when adding.
    hidden->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    engine::DestroyImmediate(&doomed->gameObject());
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"First run", "Child run", "Second run",
                                                          "Second speed", "Disabled run"}))
        << "a disabled component on an active object still has its commands";
}

// A name must be unique within one component, not across components, so both "Run" commands are
// accepted. Each stays bound to its own owner: B was created second, so the second command raises
// B's count and leaves A's at 0.
TEST_F(CommandRegistryTest, TwoComponentsOfATypeGiveTheirCommandsTwice) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    Registry().AddMethod(*a, ConsoleCommand("Run"), &Probe::Run);
    Registry().AddMethod(*b, ConsoleCommand("Run"), &Probe::Run);
    const auto commands = Registry().Collect();
    ASSERT_EQ(commands.size(), 2u);
    commands[1]->Invoke();
    EXPECT_EQ(a->runs, 0);
    EXPECT_EQ(b->runs, 1);
}

TEST_F(CommandRegistryTest, CommandsOfADestroyedOwnerDoNothing) {
    Probe* probe = MakeProbe("Probe");
    Registry().AddField(*probe, ConsoleCommand("Speed", 0.f, 2.f), &probe->speed);
    // Taken while the owner lives and kept past its destruction, as a console does that holds a
    // collected list. The commands therefore have to check their owner before touching the field
    // it contains.
    const auto commands = Registry().Collect();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->GetValue(), 1.f);
    commands[0]->SetValue(1.5f);
    EXPECT_EQ(probe->speed, 1.5f);
    engine::DestroyImmediate(&probe->gameObject());
    // An empty optional tells a caller that there is no value to show, which a plain 0 could not
    // do, as 0 lies inside this slider's range.
    EXPECT_EQ(commands[0]->GetValue(), std::nullopt);
    commands[0]->SetValue(0.5f); // writes nowhere
    commands[0]->Invoke();
}

} // namespace
