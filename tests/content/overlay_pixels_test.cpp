// The overlays as drawn over a level: the tuning console open with its buttons and sliders, and the UI
// kit's level-completed screen with its confetti flying in front of the camera.
#include "console/ua_console.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/effects_drawer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "proto_ui/proto_ui_manager.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/engine/render/gl_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using render_testing::Rgb;

// Judges the overlays by counting pixels of a given colour inside the screen rectangles of their
// parts. SetUp boots to the start menu with the console enabled, then swaps the level's view for a
// dark one, so a test only has to open its overlay, draw and count. Each count reads the last
// picture drawn, so a change to the scene shows up only after another Draw.
class OverlayPixels : public boot_ui_testing::BootUiFixture<render_testing::GlFixture> {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // boot would go on.
        if (IsSkipped()) return;
        Engine().Service<engine::Renderer>();
        Engine().Service<engine::EffectsDrawer>();
        Engine().Service<engine::ui::UiSystem>();
        Engine().Service<engine::CanvasPainter>();
        assets.console = true;
        Boot(1);
        ASSERT_TRUE(ReachStartMenu());
        // A plain dark backdrop instead of the level, so that what is drawn over it stands out.
        engine::Camera::Main()->gameObject().SetActive(false);
        Engine().Service<engine::RenderSettings>().skybox = nullptr;
        // The old camera is already off, and this one looks upward from 30 m up. Its background of
        // 0.05 is about 13 of 255 per channel, a sum near 39, far below the 250 that the confetti
        // count asks for.
        MakeCamera({0, 30, -5}, {0, 60, 20}, {0.05f, 0.05f, 0.05f, 1});
    }
    // Takes the rectangle in the pixel coordinates of the picture, drops fractions of its edges
    // and does not clip it, so it has to lie within the picture.
    int Count(const engine::ui::UiRect& r, const std::function<bool(const Rgb&)>& is) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += is(Pixel(x, y));
        return n;
    }
    engine::ui::UiRect RectOf(const std::string& path) {
        return Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
    // The three colour tests exclude one another, so no pixel is counted as two colours.
    static bool Violet(const Rgb& c) { return c.b > 180 && c.r > 70 && c.r < 170 && c.g < 130; }
    static bool Mint(const Rgb& c) { return c.g > 170 && c.r < 140 && c.b > 60 && c.b < 190; }
    static bool Sunny(const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 90; }
};

TEST_F(OverlayPixels, TheOpenConsoleShowsItsButtonsAndSliders) {
    auto* console = engine::FindObjectOfType<Console::UAConsole>();
    console->Show();
    Draw();
    Draw();
    ASSERT_GE(console->InputBlocker->Children().size(), 7u);
    // Finds the rows by their order under InputBlocker: child 0 is the button and 1 to 5 are the
    // sliders. A new row placed before them shifts what is measured.
    const auto cell = [&](size_t i) {
        return console->InputBlocker->Children()[i]->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    EXPECT_GT(Count(cell(0), Violet), cell(0).width * cell(0).height / 3) << "the Toggle Steer Back button";
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_GT(Count(cell(i), Mint), 5) << "the filled part of slider " << i;

    // A second Show closes the console. The rectangles are still read from its children, which
    // therefore have to outlive the closing.
    console->Show();
    Draw();
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(Count(cell(i), Mint), 0) << "closed again: slider " << i;
}

TEST_F(OverlayPixels, TheKitsCompletedScreenShowsItsCardStarsAndConfetti) {
    auto* kit = TamselProtoUI::Core::ProtoUIManager::Instance();
    ASSERT_NE(kit, nullptr);
    kit->ShowLevelCompletedScreen(2);
    Step(20); // the burst rises into view
    Draw();
    engine::GameObject* screen = Engine().Find("ScreenSuccess");
    ASSERT_NE(screen, nullptr);
    const engine::ui::UiRect ribbon = screen->transform()
                                          .Find("Card/Ribbon")
                                          ->gameObject()
                                          .GetComponent<engine::ui::RectTransform>()
                                          ->ScreenRect();
    const engine::ui::UiRect stars = screen->transform()
                                         .Find("Card")
                                         ->gameObject()
                                         .GetComponent<engine::ui::RectTransform>()
                                         ->ScreenRect();
    EXPECT_GT(Count(ribbon, Mint), ribbon.width * ribbon.height / 3);
    EXPECT_GT(Count(stars, Sunny), 20) << "the stars";

    // Confetti: bright flakes outside the card that go when the effect is cleared.
    const auto outsideCard = [&](const Rgb& c) { return c.Sum() > 250 && !Mint(c) && !Sunny(c); };
    const engine::ui::UiRect whole{0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
    // The test looks at colour alone, so bright pixels of the screen itself count as well. They
    // are in both pictures and cancel out when the two counts are compared.
    const int withConfetti = Count(whole, outsideCard);
    auto* confetti =
        screen->transform().Parent()->Parent()->gameObject().GetComponentInChildren<engine::ParticleSystem>(
            true);
    ASSERT_NE(confetti, nullptr);
    EXPECT_GT(confetti->ParticleCount(), 20);
    // Has to follow the first count. No step is taken between the two pictures, so clearing the
    // flakes is the only change made between them.
    confetti->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    Draw();
    EXPECT_GT(withConfetti, Count(whole, outsideCard) + 15) << "the flakes were on the picture";
}

} // namespace
