/*
 * Checks that a panel with a SafeArea component follows the part of the window left over by the
 * insets. Each test sets insets or the window size, runs a frame, and reads the panel's rectangle
 * in window pixels.
 */
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::SafeArea;
using engine::ui::UiRect;

class SafeAreaTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        // AddRect makes a 100 x 100 unit rectangle in the middle, so a panel that fills the window
        // shows that SafeArea has changed it.
        panel = AddRect("safe");
        safe = Add<SafeArea>(panel);
    }
    RectTransform* panel = nullptr;
    SafeArea* safe = nullptr;
};

TEST_F(SafeAreaTest, DesktopSafeAreaIsTheWholeWindow) {
    Step();
    EXPECT_EQ(Ui().SafeArea(), (UiRect{0, 0, 540, 960}));
    EXPECT_EQ(panel->ScreenRect(), (UiRect{0, 0, 540, 960}));
}

TEST_F(SafeAreaTest, InsetsSimulateANotch) {
    Ui().SetSafeAreaInsets(10, 60, 20, 30); // left, top, right, bottom
    Step();
    // The origin is at the lower left: y is the bottom inset, 30, the width is 540 - 10 - 20 = 510
    // and the height 960 - 60 - 30 = 870.
    EXPECT_EQ(Ui().SafeArea(), (UiRect{10, 30, 510, 870}));
    const UiRect r = panel->ScreenRect();
    EXPECT_NEAR(r.x, 10, 1e-3f);
    EXPECT_NEAR(r.y, 30, 1e-3f);
    EXPECT_NEAR(r.width, 510, 1e-3f);
    EXPECT_NEAR(r.height, 870, 1e-3f);
}

TEST_F(SafeAreaTest, IgnoringAnAxisStretchesAcrossTheWholeWindow) {
    Ui().SetSafeAreaInsets(10, 60, 20, 30);
    safe->ignoreVertical = true;
    Step();
    const UiRect r = panel->ScreenRect();
    EXPECT_NEAR(r.x, 10, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    EXPECT_NEAR(r.height, 960, 1e-3f);
}

TEST_F(SafeAreaTest, FollowsAWindowResize) {
    Ui().SetSafeAreaInsets(0, 100, 0, 0);
    Step();
    Engine().SetScreenSize(1080, 1920);
    Step();
    // Insets are in window pixels and do not grow with the window: 1920 - 100 = 1820.
    EXPECT_NEAR(panel->ScreenRect().height, 1820, 1e-3f);
    EXPECT_NEAR(panel->ScreenRect().width, 1080, 1e-3f);
}

} // namespace
