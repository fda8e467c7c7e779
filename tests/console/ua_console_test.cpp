// The console over the real game controller: disabled, it shows and runs nothing; enabled, the first
// opening builds its controls once, keys run their commands, and an open panel keeps the pointer from
// the game.
#include "console/command_registry.h"
#include "console/console_slider.h"
#include "console/ua_console.h"
#include "content/console_ui.h"
#include "core/game_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"
#include "tests/support/idle_game_controller.h"

#include <gtest/gtest.h>

namespace {

using Console::ConsoleCommand;

// Counts its runs, so a test can tell a command that ran once from one that ran twice or not at
// all.
struct Counter : engine::Behaviour {
    int runs = 0;
    void Run() { ++runs; }
};

// GameData is listed before EngineFixture, so it is constructed first and destroyed last; the data
// it holds outlives the engine part of the fixture. Keep the bases in this order.
class UAConsoleTest : protected testing_support::GameData, public testing_support::EngineFixture {
protected:
    // The controller exists before a test body builds the console, so its commands are there to be
    // collected at the first opening.
    UAConsoleTest() { controller = testing_support::MakeIdleGameController(assets); }

    // Runs a frame before returning, so the tests look at a console that has been through its
    // first update. Commands a test wants in the panel are registered before the first opening.
    Console::UAConsole* Build(bool enabled) {
        console = Content::BuildConsoleUi(enabled);
        Step();
        return console;
    }
    // The controls are the direct children of the input blocker, so an empty result means that
    // nothing has been built yet. The pointers are borrowed from the hierarchy and valid while
    // those objects live.
    std::vector<engine::GameObject*> Controls() const {
        std::vector<engine::GameObject*> out;
        for (const auto& child : console->InputBlocker->Children())
            out.push_back(child.get());
        return out;
    }
    // Takes the first text whose object is named "Text" and gives an empty string when there is
    // none, so a control without such a text never matches a real label.
    static std::string LabelOf(const engine::GameObject& control) {
        for (auto* text : control.GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == "Text") return text->text;
        return {};
    }
    // Tries the button label first and then the slider's name, since the two kinds keep their
    // caption in different places. Returns the first match in panel order, or null.
    engine::GameObject* Control(const std::string& label) const {
        for (engine::GameObject* control : Controls()) {
            if (LabelOf(*control) == label) return control;
            if (auto* slider = control->GetComponent<Console::ConsoleSlider>();
                slider && slider->Name->text == label)
                return control;
        }
        return nullptr;
    }
    // Press and release get a frame each, so the interface sees a full click. The target needs a
    // RectTransform that is already laid out, as the point is the centre of its screen rectangle.
    void Tap(const engine::GameObject& target) {
        const glm::vec2 at = target.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        Finger().PointerDown(at);
        Step();
        Finger().PointerUp(at);
        Step();
    }

    Controllers::GameController* controller = nullptr;
    Console::UAConsole* console = nullptr;
};

// The counter is registered before the console is built, so a disabled console has something it
// could collect and a key it could answer. Calling Show must leave the panel closed, and pressing
// both the command's key and the panel's own key must change nothing.
TEST_F(UAConsoleTest, DisabledItShowsNothingCollectsNothingAndIgnoresKeys) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
    Console::CommandRegistry::Current().AddMethod(*counter, ConsoleCommand("Count", "F1"), &Counter::Run);
    Build(false);
    EXPECT_FALSE(console->ConsoleCanvas->gameObject().ActiveSelf());
    EXPECT_TRUE(console->cache.empty());
    console->Show();
    EXPECT_FALSE(console->consoleVisible);
    EXPECT_FALSE(console->ConsoleCanvas->gameObject().ActiveSelf());
    EXPECT_TRUE(Controls().empty());
    Finger().KeyDown("f1");
    Finger().KeyDown("`");
    Step();
    EXPECT_EQ(counter->runs, 0);
    EXPECT_TRUE(Controls().empty());
    EXPECT_FALSE(console->HoldsPointer());
}

// Follows one button from the first opening through a close and a reopening. The same pointer and
// the same number of controls afterwards show that the panel is hidden and shown again, not
// rebuilt.
TEST_F(UAConsoleTest, TheFirstOpeningBuildsTheButtonOnceAndItFlipsSteerBack) {
    Build(true);
    EXPECT_TRUE(console->ConsoleCanvas->gameObject().ActiveSelf()) << "its corner button shows";
    EXPECT_FALSE(console->InputBlocker->ActiveSelf());
    EXPECT_TRUE(Controls().empty()) << "nothing is built before the first opening";

    Tap(console->ToggleControl->gameObject());
    ASSERT_TRUE(console->consoleVisible);
    EXPECT_TRUE(console->InputBlocker->ActiveSelf());
    engine::GameObject* button = Control("Toggle Steer Back");
    ASSERT_NE(button, nullptr);
    const size_t built = Controls().size();
    EXPECT_EQ(Controls().front(), button) << "the game controller's command comes first";

    // The starting value is read instead of assumed: one tap must invert it and a second must
    // restore it, whichever it was.
    const bool before = assets.globals.steerBack;
    Tap(*button);
    EXPECT_EQ(assets.globals.steerBack, !before);
    Tap(*button);
    EXPECT_EQ(assets.globals.steerBack, before);

    // Show toggles: called on an open panel it closes it, and the next call opens it again.
    console->Show();
    EXPECT_FALSE(console->consoleVisible);
    EXPECT_FALSE(console->InputBlocker->ActiveSelf());
    console->Show();
    EXPECT_TRUE(console->InputBlocker->ActiveSelf());
    EXPECT_EQ(Controls().size(), built) << "a later opening builds nothing more";
    EXPECT_EQ(Control("Toggle Steer Back"), button);
}

TEST_F(UAConsoleTest, KeysRunTheirCommandsAndKeylessOnesNeverRunFromTheKeyboard) {
    auto* keyed = engine::GameObject::Create("Keyed")->AddComponent<Counter>();
    auto* keyless = engine::GameObject::Create("Keyless")->AddComponent<Counter>();
    Console::CommandRegistry::Current().AddMethod(*keyed, ConsoleCommand("Count", "F1"), &Counter::Run);
    Console::CommandRegistry::Current().AddMethod(*keyless, ConsoleCommand("Count"), &Counter::Run);
    Build(true);
    // Each key goes down and up with a frame after each, so a run that repeated while the key is
    // held or fired again on release would push the count past 1. The backquote is left out
    // because it would open the panel, and the test also checks that the commands run with it
    // closed.
    for (const char* key : {"f1", "f2", "space", "return", "escape", "a"}) {
        Finger().KeyDown(key);
        Step();
        Finger().KeyUp(key);
        Step();
    }
    EXPECT_EQ(keyed->runs, 1) << "runs on its key, closed as the console is";
    EXPECT_EQ(keyless->runs, 0);
    EXPECT_FALSE(console->consoleVisible);
}

TEST_F(UAConsoleTest, TheBackquoteKeyOpensAndClosesThePanel) {
    Build(true);
    Finger().KeyDown("`");
    Step();
    EXPECT_TRUE(console->consoleVisible);
    EXPECT_FALSE(Controls().empty());
    // The key has to come up before it can count as a new press; the second press then closes what
    // the first opened.
    Finger().KeyUp("`");
    Step();
    Finger().KeyDown("`");
    Step();
    EXPECT_FALSE(console->consoleVisible);
}

// Goes through three touches in order: the middle with the panel closed, which the game receives;
// the corner button, which it does not; and the middle again with the panel open, which it does
// not receive either.
TEST_F(UAConsoleTest, TheOpenPanelAndTheCornerButtonKeepThePointerFromTheGame) {
    Build(true);
    const glm::vec2 corner = console->ToggleControl->ScreenRect().Center();
    const glm::vec2 middle(270, 480);
    Finger().PointerDown(middle);
    Step();
    EXPECT_TRUE(Controllers::GameController::InputDown(true))
        << "closed, a touch in the middle is the game's";
    Finger().PointerUp(middle);
    Step();
    Finger().PointerDown(corner);
    Step();
    EXPECT_FALSE(Controllers::GameController::InputDown(true))
        << "a press on the corner button is the console's";
    // Completing the click on the corner button opens the panel, and the next touch depends on
    // that.
    Finger().PointerUp(corner);
    Step();
    ASSERT_TRUE(console->consoleVisible);
    Finger().PointerDown(middle);
    Step();
    EXPECT_FALSE(Controllers::GameController::InputDown(true));
    EXPECT_FALSE(Controllers::GameController::InputDown(false));
    Finger().PointerUp(middle);
    Step();
    // The release is held back as well as the press; otherwise the game would see the end of a
    // touch whose start it never got.
    EXPECT_FALSE(Controllers::GameController::InputUp());
}

// Drags the slider from one end to the other and checks field and label together. The label is
// formatted from the value just written, so it must not lag a step behind the handle.
TEST_F(UAConsoleTest, ASliderShowsItsFieldAndWritesTheDraggedValueWithItsNewLabel) {
    Build(true);
    console->Show();
    Step(); // lays the controls out
    engine::GameObject* control = Control("Carrier speed x");
    ASSERT_NE(control, nullptr);
    auto* slider = control->GetComponent<Console::ConsoleSlider>();
    EXPECT_EQ(slider->Value->text, "1.00");
    EXPECT_FLOAT_EQ(slider->Slider->Value(), 1.f);
    EXPECT_FLOAT_EQ(slider->Slider->minValue, 0.25f);
    EXPECT_FLOAT_EQ(slider->Slider->maxValue, 3.f);

    const engine::ui::UiRect track =
        slider->Slider->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Both points lie one unit inside the track's ends, so the press hits the slider; the first
    // value is therefore near 0.25 and not exactly it.
    const glm::vec2 from(track.x + 1, track.y + track.height / 2), to(track.x + track.width - 1, from.y);
    Finger().PointerDown(from);
    Step();
    EXPECT_NEAR(assets.globals.carrierSpeed, 0.25f, 0.02f);
    EXPECT_EQ(slider->Value->text, Console::ConsoleSlider::FormatValue(assets.globals.carrierSpeed));
    // Moves in fifths of the way to a point 20 units beyond the right end point: i = 1 gives 0.2
    // and i = 5 gives 1.0. The overshoot must clamp to the maximum, so the field ends at exactly
    // 3.
    for (int i = 1; i <= 5; ++i) {
        Finger().PointerMove(glm::mix(from, to + glm::vec2(20, 0), i / 5.f));
        Step();
    }
    Finger().PointerUp(to + glm::vec2(20, 0)); // where the finger last was: past the end
    Step();
    EXPECT_FLOAT_EQ(assets.globals.carrierSpeed, 3.f);
    EXPECT_EQ(slider->Value->text, "3.00") << "the label shows the value just set";

    assets.globals.carrierSpeed = 1.5f; // changed elsewhere while the panel is closed
    // The first call closes the panel and the second reopens it. By then the slider must have
    // taken up the 1.5 written straight to the field, in both its label and its handle.
    console->Show();
    console->Show();
    EXPECT_EQ(slider->Value->text, "1.50");
    EXPECT_FLOAT_EQ(slider->Slider->Value(), 1.5f);
}

} // namespace
