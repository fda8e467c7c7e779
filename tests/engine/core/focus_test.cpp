// The platform's focus reports reach the components once per change, after Start and before Update.
#include "engine/core/game_object.h"
#include "tests/engine/core/hook_probe.h"
#include "tests/support/engine_fixture.h"
#include <algorithm>

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine_tests::Journal;
using engine_tests::Probe;

// The journal outlives the engine, whose teardown still writes to it.
struct JournalHolder {
    Journal journal;
};

class FocusTest : public JournalHolder, public testing_support::EngineFixture {
protected:
    Journal Focus() const {
        Journal out;
        for (const std::string& line : journal)
            if (line.find("Fixed") == std::string::npos &&
                (line.find("Focus") != std::string::npos || line.find("Start") != std::string::npos ||
                 line.find("Update") != std::string::npos))
                out.push_back(line);
        return out;
    }
    void Window(InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        Finger().Push(e);
    }
};

TEST_F(FocusTest, StartUpReportReachesComponentsAfterStartOnce) {
    GameObject::Create()->AddComponent<Probe>(journal, "a");
    Engine().ReportFocus(true);
    Step();
    // The window's own gain, which a desktop often sends at start-up as well, changes nothing.
    Window(InputEvent::Type::FocusGained);
    Step();
    EXPECT_EQ(Focus(), (Journal{"a.Start", "a.OnApplicationFocus", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate"}));
    EXPECT_TRUE(Engine().ApplicationFocused());
}

TEST_F(FocusTest, LossAndRegainAreEachReported) {
    GameObject::Create()->AddComponent<Probe>(journal, "a");
    Engine().ReportFocus(true);
    Step();
    Window(InputEvent::Type::FocusLost);
    Step();
    EXPECT_FALSE(Engine().ApplicationFocused());
    Window(InputEvent::Type::FocusGained);
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnApplicationFocus"), 3);
}

TEST_F(FocusTest, WithoutAReportNothingIsFocused) {
    GameObject::Create()->AddComponent<Probe>(journal, "a");
    Step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnApplicationFocus"), 0);
}

} // namespace
