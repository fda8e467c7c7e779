// The start screen as drawn: its level panel and shop button are on the picture while it shows, and
// gone once the level begins.
#include "core/game_model.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/engine/render/gl_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using render_testing::Rgb;

class BootUiPixels : public boot_ui_testing::BootUiFixture<render_testing::GlFixture> {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        PaintCanvases();
    }

    // The window is square, so the 1080-unit-wide canvas is 1080 units high: 128 / 1080 pixels a unit.
    static int Px(float units) { return static_cast<int>(units * kSize / 1080.f); }

    static bool Violet(const Rgb& c) { return c.b > 200 && c.r > 80 && c.r < 170 && c.g < 130; }
    static bool Orange(const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 90; }
    static bool Green(const Rgb& c) { return c.g > 200 && c.r < 60 && c.b < 60; }
};

TEST_F(BootUiPixels, TheStartScreenShowsItsPanelUntilTheLevelBegins) {
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    // A plain green backdrop in place of the level's own camera and sky, to see it through the panel.
    engine::Camera::Main()->gameObject().SetActive(false);
    Engine().Service<engine::RenderSettings>().skybox = nullptr;
    // In the level scene, so the loader keeps it until the next load; it looks up and away from the track.
    MakeCamera({0, 0, -5}, {0, 20, -25}, {0, 1, 0, 1});
    Draw();
    // The level title's pill: 480 x 130 units, 70 under the top of the screen, left of its text.
    const int panelX0 = Px(540 - 230), panelX1 = Px(540 - 170), panelY0 = Px(1080 - 190),
              panelY1 = Px(1080 - 90);
    // The shop button: 230 units square, 40 units in from the lower left corner; its left strip.
    const int shopX0 = Px(50), shopX1 = Px(85), shopY0 = Px(120), shopY1 = Px(250);
    EXPECT_GT(Count(panelX0, panelY0, panelX1, panelY1, Violet), 20);
    EXPECT_GT(Count(shopX0, shopY0, shopX1, shopY1, Orange), 10);
    EXPECT_GT(Count(0, Px(400), kSize, Px(600), Green), kSize * 10)
        << "the world shows through the tap panel";

    controller->BeginGame();
    Draw();
    EXPECT_EQ(Count(panelX0, panelY0, panelX1, panelY1, Violet), 0);
    EXPECT_EQ(Count(shopX0, shopY0, shopX1, shopY1, Orange), 0);
}

} // namespace
