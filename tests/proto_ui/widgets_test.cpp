// The kit's widgets: the bump's timing, the coin counter's text, the level-progress panel, the safe-area
// panel and the press scale of a button.
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "proto_ui/bumpable.h"
#include "proto_ui/coin_counter.h"
#include "proto_ui/level_progress.h"
#include "proto_ui/progressbar_base.h"
#include "proto_ui/safe_area.h"
#include "tests/support/engine_fixture.h"
#include "views/bump_on_click.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace TamselProtoUI::Core;

// Checks each widget by what it leaves behind: a scale, a text, anchors, or the values passed to a
// bar. `RecordingBar` keeps each value it is given, so the course of an easing can be checked and
// not just its end. `Make` puts a widget on an object of its own, and the safe-area fixture adds a
// canvas with a stretched panel. Timing is counted in frames of 1/60 s, and a widget's starting
// scale has to be set before its first frame.
struct RecordingBar : ProgressbarBase {
    std::vector<float> values;
    void SetValue(float v) override { values.push_back(v); }
};

class WidgetsTest : public testing_support::EngineFixture {
protected:
    template <class T> T* Make(const std::string& name = "Widget") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // One axis stands for all three, as the tests set the same scale on each.
    float ScaleX(const engine::Behaviour& b) const { return b.transform().LocalScale().x; }
};

TEST_F(WidgetsTest, ABumpGrowsToItsTopAtHalfTimeAndIsBackAtTheEnd) {
    auto* bump = Make<Bumpable>();
    Step();
    bump->Bump();
    // The frame after the bump shows the start scale and starts the countdown: 0.1 s of it later the
    // pulse is at its top, 0.2 s later back at the start.
    Step();
    EXPECT_FLOAT_EQ(ScaleX(*bump), 1.f);
    // Six frames are 0.1 s, the top of the pulse. Three more reach 0.15 s, on the way down, and
    // the last three reach 0.2 s, the end.
    Step(6);
    EXPECT_FLOAT_EQ(ScaleX(*bump), 1.25f);
    Step(3);
    EXPECT_GT(ScaleX(*bump), 1.f);
    EXPECT_LT(ScaleX(*bump), 1.25f);
    Step(3);
    EXPECT_FLOAT_EQ(ScaleX(*bump), 1.f);
    Step(5);
    EXPECT_FLOAT_EQ(ScaleX(*bump), 1.f);

    // A scale written from outside lasts only until the next frame, when the widget puts its start
    // scale back.
    bump->transform().SetLocalScale(glm::vec3(3.f));
    Step();
    EXPECT_FLOAT_EQ(ScaleX(*bump), 1.f) << "between pulses the start scale is held";
}

TEST_F(WidgetsTest, ABumpDuringAPulseStartsAgainFromTheStartScale) {
    auto* bump = Make<Bumpable>();
    // The scale is changed after the component was added but before its first frame, and 2 still
    // has to count as the start scale.
    bump->transform().SetLocalScale(glm::vec3(2.f));
    Step();
    bump->Bump();
    Step(5);
    EXPECT_GT(ScaleX(*bump), 2.3f);
    bump->Bump();
    // The second bump returns to the start scale within the call, without waiting for a frame.
    EXPECT_FLOAT_EQ(ScaleX(*bump), 2.f);
    // One frame starts the countdown and six run it to the top: 2 * 1.25 = 2.5. Carrying on with
    // the old pulse would already be past its top here.
    Step(7);
    EXPECT_FLOAT_EQ(ScaleX(*bump), 2.5f) << "a whole new pulse: its top 0.1 s into it";
}

TEST_F(WidgetsTest, TheCoinCounterWritesItsValueAndBumpsWhenAsked) {
    auto* counter = Make<CoinCounter>();
    counter->currencyText = Make<engine::ui::Text>("Text");
    Step();
    // Whole numbers are written without a decimal point and fractions without trailing zeros.
    const std::pair<float, const char*> cases[] = {
        {12, "12"}, {12.5f, "12.5"}, {0.25f, "0.25"}, {-3, "-3"}, {0, "0"}};
    for (auto [value, text] : cases) {
        counter->SetValue(value);
        EXPECT_EQ(counter->currencyText->text, text);
        EXPECT_EQ(counter->Value(), value);
    }
    // A pulse started by one of the plain calls would already show after three frames.
    Step(3);
    EXPECT_FLOAT_EQ(ScaleX(*counter), 1.f) << "no bump unless asked";
    counter->SetValue(40, true);
    Step(7);
    EXPECT_FLOAT_EQ(ScaleX(*counter), 1.25f);
}

TEST_F(WidgetsTest, TheLevelProgressPanelClampsAndEasesItsBar) {
    auto* panel = Make<LevelProgress>();
    auto* bar = Make<RecordingBar>("Bar");
    panel->progressbar = bar;
    panel->levelText = Make<engine::ui::Text>("Caption");
    panel->SetLevel(3);
    EXPECT_EQ(panel->levelText->text, "Level 3");
    // With `true` the bar gets its value within the call, exactly once, and clamped from 1.5 to 1.
    panel->SetProgress01(1.5f, true);
    ASSERT_EQ(bar->values, std::vector<float>{1.f});

    bar->values.clear();
    // The panel keeps the unclamped 1.5 as the point to ease from, so the first values are above 1
    // and reach the bar as 1.
    panel->SetProgress01(0.5f, false); // from the 1.5 asked for last
    RunFor(0.5);
    ASSERT_FALSE(bar->values.empty());
    EXPECT_FLOAT_EQ(bar->values.back(), 0.5f);
    // The easing must not run past its target on the way: nothing below 0.5 may reach the bar.
    for (float v : bar->values) {
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_FLOAT_EQ(bar->values.front(), 1.f) << "clamped while above 1";
}

class KitSafeAreaTest : public WidgetsTest {
protected:
    // Builds a panel that fills its canvas, and keeps its rectangle in `rect` for the checks.
    // `rect` is null until this has been called.
    SafeArea* MakePanel() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->transform());
        rect = panel->AddComponent<engine::ui::RectTransform>();
        rect->StretchToParent();
        return panel->AddComponent<SafeArea>();
    }
    engine::ui::UiSystem& Ui() { return Engine().Service<engine::ui::UiSystem>(); }
    engine::ui::RectTransform* rect = nullptr;
};

TEST_F(KitSafeAreaTest, ThePanelFitsTheSafeAreaAndIsLeftAloneWhileNothingChanges) {
    Engine().SetScreenSize(500, 1000);
    // The insets go left, top, right, bottom. The 50 below give a lower anchor of 50 / 1000 =
    // 0.05, and the 100 above an upper one of 1 - 100 / 1000 = 0.9.
    Ui().SetSafeAreaInsets(0, 100, 0, 50); // a notch above, a bar below
    MakePanel();
    Step();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.f, 0.05f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.f, 0.9f));
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f}); // marks any later write
    Step(5);
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.2f, 0.2f)) << "no write while nothing changes";
    Ui().SetSafeAreaInsets(50, 0, 0, 0);
    Step();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.1f, 0.f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.f, 1.f));
    // The anchors are marked again so that the next check proves a new write. The insets stay the
    // same and only the screen size changes: 50 / 1000 = 0.05 instead of 50 / 500 = 0.1.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    Engine().SetScreenSize(1000, 500); // turned to landscape
    Step();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.05f, 0.f));
}

TEST_F(KitSafeAreaTest, IgnoringAnAxisStretchesThePanelAlongItWhateverTheSafeArea) {
    Engine().SetScreenSize(500, 1000);
    Ui().SetSafeAreaInsets(25, 100, 25, 50);
    SafeArea* area = MakePanel();
    // Set before the first frame, which is when the panel is first fitted. The sides still follow
    // the insets, 25 / 500 = 0.05, while top and bottom span the full 0 to 1.
    area->ignoreVertical = true;
    Step();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.05f, 0.f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0.95f, 1.f));
}

TEST_F(KitSafeAreaTest, WithoutARectangleItSaysSoAndGoes) {
    engine::CaptureLogSink log;
    auto* area = Make<SafeArea>("Loose");
    // The reference turns empty once the object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::GameObject> object(&area->gameObject());
    Step(2);
    EXPECT_TRUE(log.Contains("Cannot apply safe area - no RectTransform found on Loose"));
    EXPECT_FALSE(object);
}

TEST_F(WidgetsTest, APressedButtonGrowsUntilTheReleaseAndStillClicks) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Button", &canvas->transform());
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({200, 200});
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* bump = go->AddComponent<Views::BumpOnClick>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The button rests at 0.5 rather than 1, so the press must multiply the scale it finds: 0.5 *
    // 1.4 = 0.7.
    go->transform().SetLocalScale(glm::vec3(0.5f));
    Step();
    const glm::vec2 at = rect->ScreenRect().Center();
    Finger().PointerDown(at);
    Step();
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 0.5f * 1.4f);
    // The resting scale is kept while the button is pressed, so that the release can return to it.
    EXPECT_EQ(bump->localScale, glm::vec3(0.5f));
    Finger().PointerUp(at);
    Step();
    EXPECT_FLOAT_EQ(go->transform().LocalScale().x, 0.5f);
    EXPECT_EQ(clicks, 1);
}

} // namespace
