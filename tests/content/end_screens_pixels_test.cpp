// The level-end screens as drawn on a 540 x 960 phone screen over a plain backdrop: the victory screen
// while its picture fills, the unlock screen and the lose screen, each with its texts, pictures and
// buttons on the picture where the layout puts them.
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/views/game_end/end_screens_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using render_testing::Rgb;

// Replaces the fixture's window size with an upright phone's, so the screens are laid out and
// drawn in that shape.
class PhoneGlFixture : public render_testing::GlFixture {
protected:
    int WindowWidth() const override { return 540; }
    int WindowHeight() const override { return 960; }
};

class EndScreensPixels : public end_screens_testing::EndScreensFixture<PhoneGlFixture> {
protected:
    // The base may skip the test, and a skip there only returns to this function, so it is checked
    // before the engine is used. The results of the three calls are not needed; they are made so
    // that renderer, UI system and painter are in place before a test starts its screens.
    void SetUp() override {
        PhoneGlFixture::SetUp();
        if (IsSkipped()) return;
        Engine().Service<engine::Renderer>();
        Engine().Service<engine::ui::UiSystem>();
        Engine().Service<engine::CanvasPainter>();
    }
    // A plain dark backdrop in place of the level, so that what the screens draw stands out.
    void PlainBackdrop() {
        // Needs a running scene, so it is called after Start. The old camera goes off before the
        // new one is made, so Main() cannot mean the new one. The backdrop comes to about 13, 76,
        // 26 in bytes, which none of the colour tests below accepts.
        engine::Camera::Main()->gameObject().SetActive(false);
        Engine().Service<engine::RenderSettings>().skybox = nullptr;
        MakeCamera({0, 30, -5}, {0, 60, 20}, {0.05f, 0.3f, 0.1f, 1});
    }
    // Counts over the element's whole rectangle, cut to whole pixels. Whatever is drawn inside it
    // counts, children and things lying over it included.
    int CountIn(const std::string& path, const std::function<bool(const Rgb&)>& is) {
        const engine::ui::UiRect r = Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect();
        return Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                     static_cast<int>(r.y + r.height), is);
    }
    // Pixels a rectangle of `path` has, for shares.
    int Area(const std::string& path) {
        const engine::ui::UiRect r = Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect();
        return static_cast<int>(r.width * r.height);
    }

    // The ranges are wide, to allow for blending and shading, and they may overlap: 230, 150, 60
    // is both Gold and Orange. A count therefore means something only together with the rectangle
    // it is taken in.
    static bool White(const Rgb& c) { return c.r > 225 && c.g > 225 && c.b > 225; }
    static bool Gold(const Rgb& c) { return c.r > 200 && c.g > 130 && c.b < 110 && c.r - c.b > 120; }
    static bool Mint(const Rgb& c) { return c.g > 190 && c.r < 150 && c.b > 80 && c.b < 180; }
    static bool Orange(const Rgb& c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 90; }
    static bool Red(const Rgb& c) { return c.r > 190 && c.g < 90 && c.b < 110; }
    static bool DarkViolet(const Rgb& c) { return c.b > c.g + 20 && c.r < 90 && c.b < 140; }

    // The buttons: the video button in mint with its white icon on the left, the decline's caption.
    void ExpectButtons(const std::string& screen, bool (*decline)(const Rgb&)) {
        const std::string safe = screen + "/Safe/";
        // A third of the area is enough, since the icon and the caption cover part of the button
        // and its corners may show what lies behind.
        EXPECT_GT(CountIn(safe + "MainButton", Mint), Area(safe + "MainButton") / 3) << screen;
        EXPECT_GT(CountIn(safe + "MainButton/VideoIcon", White), Area(safe + "MainButton/VideoIcon") / 5)
            << screen << ": the video icon";
        EXPECT_GT(CountIn(safe + "MainButton/Caption", White), 150)
            << screen << ": the video button's caption";
        EXPECT_GT(CountIn(safe + "DeclineButton/Caption", White), 100) << screen << ": the decline's caption";
        // With a null `decline` the colour check passes without calling it; the caption is checked
        // either way.
        EXPECT_TRUE(!decline || CountIn(safe + "DeclineButton", decline) > Area(safe + "DeclineButton") / 3)
            << screen << ": the decline's colour";
    }
};

TEST_F(EndScreensPixels, TheVictoryScreenMidFillShowsItsCoinsThePictureAndItsButtons) {
    Defaults();
    // Amount and saved progress go together with the 1.5 seconds below: at that moment the fill
    // must have reached the lowest quarter of the picture and must not yet have covered the top
    // one.
    Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 50, .save = R"({"UnlockProgress":20})"});
    Start();
    PlainBackdrop();
    Win();
    RunFor(1.5);
    Draw();
    const std::string safe = std::string(kVictory) + "/Safe/";
    EXPECT_GT(CountIn(safe + "Title", White), 1500) << "LEVEL 2";
    EXPECT_GT(CountIn(safe + "LevelMoney", Gold), 400) << "the coin icon";
    EXPECT_GT(CountIn(safe + "LevelMoney/Amount", White), 300) << "the amount";
    // Mid-fill: the bottom of the picture is filled in white, the top still the dark silhouette.
    const engine::ui::UiRect pic =
        Part(safe + "UnlockContainer/UnlockImage").GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // y runs upwards, so y0 is the picture's lower edge and y1 its upper one.
    const int x0 = static_cast<int>(pic.x), x1 = static_cast<int>(pic.x + pic.width);
    const int y0 = static_cast<int>(pic.y), yMid = static_cast<int>(pic.y + pic.height / 2),
              y1 = static_cast<int>(pic.y + pic.height);
    // Only the outer quarters are counted, which leaves the exact height of the fill open. For a
    // picture from y 100 to 300 the filled part is sought in 100 to 150 and the dark one in 250 to
    // 300.
    EXPECT_GT(Count(x0, y0, x1, y0 + (yMid - y0) / 2, White), 800) << "the filled part";
    EXPECT_GT(Count(x0, yMid + (y1 - yMid) / 2, x1, y1, DarkViolet), 300) << "the part still to fill";
    EXPECT_GT(CountIn(safe + "UnlockContainer/Percent", Orange), 1500);
    EXPECT_GT(CountIn(safe + "UnlockContainer/Percent/Value", White), 150) << "the percentage";
    ExpectButtons(kVictory, nullptr);
}

TEST_F(EndScreensPixels, TheUnlockScreenShowsTheItemAndItsClaim) {
    Defaults();
    // With an amount of 100 and nothing saved, a single win unlocks the item.
    Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    Start();
    PlainBackdrop();
    Win();
    // The unlock screen comes after the victory screen, so that one has to be left first;
    // declining its offer is the way on.
    TapButton(kVictory, "DeclineButton");
    ASSERT_EQ(Model().State, Models::GameState::ItemUnlocked);
    RunFor(0.5);
    Draw();
    const std::string safe = std::string(kUnlock) + "/Safe/";
    EXPECT_GT(CountIn(safe + "Title", White), 1500) << "New skin!";
    EXPECT_GT(CountIn(safe + "Ribbon", Orange), 3000);
    EXPECT_GT(CountIn(safe + "Item/UnlockImage", White), Area(safe + "Item/UnlockImage") / 4)
        << "the picture";
    ExpectButtons(kUnlock, nullptr);
}

TEST_F(EndScreensPixels, TheLoseScreenShowsItsLevelAndBothWaysOn) {
    Defaults();
    // Levels count from zero here and from one in the title, so 2 reads "LEVEL 3".
    Start(2);
    PlainBackdrop();
    Lose();
    Draw();
    const std::string safe = std::string(kLose) + "/Safe/";
    EXPECT_GT(CountIn(safe + "Title", White), 1500) << "LEVEL 3";
    EXPECT_GT(CountIn(safe + "Ribbon", Red), 3000);
    EXPECT_GT(CountIn(safe + "Heart/Shape", Red), Area(safe + "Heart/Shape") / 3);
    // On this screen the decline button has a colour of its own to check, where the other two
    // tests pass null.
    ExpectButtons(kLose, Orange);
}

} // namespace
