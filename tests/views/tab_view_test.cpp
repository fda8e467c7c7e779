// Tab headers move one place later among their siblings when clicked; SingleClick only marks a control.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"
#include "views/single_click.h"
#include "views/tab_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Clicks tab headers with a simulated finger and reads the result from the order of the canvas's
// children. BuildTabs lays out three tabs, Click presses and releases at a window position, and
// Order turns the sibling order into a string such as "102". Other tests bind a tab to a button on
// another object, or check that a SingleClick marker leaves clicking alone.
class TabViewTest : public testing_support::UiFixture {
protected:
    // Three tabs side by side, 200 units wide, at window pixels x 0..100, 100..200, 200..300.
    void BuildTabs(bool autoAdd) {
        for (int i = 0; i < 3; ++i) {
            // The centres are at x 100, 300 and 500 units, which the window shows at pixels 50,
            // 150 and 250.
            RectTransform* rect =
                AddRect("Tab" + std::to_string(i), nullptr, {200, 200}, {0, 0}, {100.f + 200.f * i, 100});
            Add<engine::ui::Image>(rect);
            auto* tab = Add<Views::TabView>(rect);
            tab->TabButton = Add<engine::ui::Button>(rect);
            tab->AutoAddClickEvent = autoAdd;
            tabs.push_back(tab);
        }
        // The fields are set after the components are added, so the tabs get a frame to take them
        // up before any click.
        Step();
    }
    // Press and release fall in separate frames, so each is handled as its own input step.
    void Click(glm::vec2 at) {
        Finger().PointerDown(at);
        Step();
        Finger().PointerUp(at);
        Step();
    }
    // Takes the last character of each name, so "Tab1" gives 1; it relies on the canvas holding
    // nothing but the tabs.
    std::string Order() {
        std::string order;
        for (const auto& child : Canvas().gameObject().Children())
            order += child->Name().back();
        return order;
    }

    std::vector<Views::TabView*> tabs;
};

TEST_F(TabViewTest, AClickDrawsTheTabOverItsNextSibling) {
    BuildTabs(true);
    // The same point is clicked each time: only the sibling order changes, so tab 0 stays under
    // the finger and moves from first to last.
    Click({50, 50});
    EXPECT_EQ(Order(), "102");
    Click({50, 50});
    EXPECT_EQ(Order(), "120");
    Click({50, 50});
    EXPECT_EQ(Order(), "120") << "the last sibling stays last";
}

TEST_F(TabViewTest, WithoutAutoAddTheButtonIsNotBound) {
    BuildTabs(false);
    Click({50, 50});
    EXPECT_EQ(Order(), "012");
    // The handler still works when called directly; only the binding to the button was left out.
    tabs[1]->OnButton_Clicked();
    EXPECT_EQ(Order(), "021");
}

TEST_F(TabViewTest, ATabDestroyedBeforeItsButtonIsNoLongerCalled) {
    // Button and tab are on separate objects, so the tab can be destroyed while its button lives
    // on.
    RectTransform* buttonRect = AddRect("Header", nullptr, {200, 200}, {0, 0}, {100, 100});
    Add<engine::ui::Image>(buttonRect);
    auto* button = Add<engine::ui::Button>(buttonRect);
    auto* tab = Add<Views::TabView>(AddRect("Page"));
    tab->TabButton = button;
    tab->AutoAddClickEvent = true;
    Step();
    // Shows that the tab was bound, without which the check after its destruction would prove
    // nothing.
    ASSERT_TRUE(button->onClick.HasHandlers());
    engine::DestroyImmediate(&tab->gameObject());
    EXPECT_FALSE(button->onClick.HasHandlers());
    // The button can still be pressed and must not reach the destroyed tab.
    Click({50, 50});
}

using SingleClickTest = testing_support::UiFixture;

TEST_F(SingleClickTest, MarksAControlWithoutChangingHowItClicks) {
    RectTransform* rect = AddRect("Button", nullptr, {200, 200}, {0, 0}, {100, 100});
    Add<engine::ui::Image>(rect);
    auto* button = Add<engine::ui::Button>(rect);
    Add<Views::SingleClick>(rect);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    // Clicks twice, as a marker that blocked repeated clicks would pass with one.
    for (int i = 0; i < 2; ++i) {
        Finger().PointerDown({50, 50});
        Step();
        Finger().PointerUp({50, 50});
        Step();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(rect->gameObject().GetComponent<Views::SingleClick>(), nullptr);
}

} // namespace
