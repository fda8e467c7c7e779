// The shop as drawn on a 540x960 phone screen: the skin tab's cards, covers, highlight and page dots,
// the sign of a locked skin, and the rope tab's buttons with their prices, greyed when the coins are
// short. RENDER_TEST_DUMP=<prefix> writes the pictures.
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/content/shop_screen_fixture.h"
#include "tests/engine/render/gl_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using render_testing::Rgb;

// Opens the shop in the real boot scene, draws it and judges the picture by counting pixels of a
// known colour inside the screen rectangles of tiles, texts and buttons. OpenAt prepares the
// scene, Step advances frames, Draw makes the picture and the count helpers read it, so a change
// of state needs a Step and a Draw before the next count. The colour tests accept a band round a
// colour, and the limits are shares of an area or loose pixel numbers, which leaves room for
// smoothed edges and for text on top.
class ShopPixels : public shop_testing::ShopScreenFixture<render_testing::GlFixture> {
protected:
    int WindowWidth() const override { return 540; }
    int WindowHeight() const override { return 960; }

    // A skip raised inside the base SetUp returns from that function alone, so it is checked again
    // here before the canvases are set to paint.
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        PaintCanvases();
    }
    void OpenAt(int money) {
        BootWith(money);
        OpenShop();
        // A plain dark world behind, though the shop's backdrop covers it.
        engine::Camera::Main()->gameObject().SetActive(false);
        Engine().Service<engine::RenderSettings>().skybox = nullptr;
        MakeCamera({0, 30, -5}, {0, 60, 20}, {0.05f, 0.05f, 0.05f, 1});
        Step(3);
    }
    static engine::ui::UiRect RectOf(const engine::Behaviour* part) {
        return part->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
    static engine::ui::UiRect RectOf(const engine::GameObject* part) {
        return part->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
    // Moves the corner out by `by` and adds twice that to each side, so the centre stays put: a
    // 200 wide tile at x 10, grown by 3, starts at 7 and is 206 wide. The highlight runs round the
    // tile, and the margin takes in its outer edge.
    static engine::ui::UiRect Grown(engine::ui::UiRect r, float by) {
        return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
    }
    // The far edges are summed as floats before they are cut to whole pixels: x 10.6 with width
    // 20.6 gives the columns from 10 to 31, where cutting first would end at 30.
    int Count(const engine::ui::UiRect& r, const std::function<bool(const Rgb&)>& is) {
        return GlFixture::Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                                static_cast<int>(r.y + r.height), is);
    }
    static int Area(const engine::ui::UiRect& r) { return static_cast<int>(r.width * r.height); }
    int TileCount(const Models::ItemModel& item, const std::function<bool(const Rgb&)>& is) {
        return Count(RectOf(Tile(item)), is);
    }

    static bool Card(const Rgb& c) {
        return std::abs(c.r - 74) < 20 && std::abs(c.g - 59) < 20 && std::abs(c.b - 158) < 20;
    }
    // Blue keeps this band apart from Card: a cover's blue stays below 108 and a card's above 138,
    // so no pixel counts as both.
    static bool Cover(const Rgb& c) {
        return std::abs(c.r - 41) < 14 && std::abs(c.g - 31) < 14 && std::abs(c.b - 92) < 16;
    }
    static bool Sunny(const Rgb& c) { return c.r > 220 && c.g > 180 && c.b < 110; }
    static bool White(const Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
    // Green parts this from Sunny, which needs more than 180 where orange stays below 170.
    static bool Orange(const Rgb& c) { return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 90; }
    static bool Mint(const Rgb& c) { return c.g > 190 && c.r < 130 && c.b > 90 && c.b < 170; }
    // The grey of a disabled button leans to blue: (150, 150, 165) counts, a neutral (150, 150,
    // 150) does not.
    static bool Grey(const Rgb& c) {
        return c.r > 130 && c.r < 175 && std::abs(c.r - c.g) < 10 && c.b > c.r && c.b - c.r < 30;
    }
};

TEST_F(ShopPixels, TheSkinTabShowsCardsCoversTheHighlightAndThePageDots) {
    OpenAt(0);
    Draw();
    const Models::ItemModel& pink = Item("SkinPink");
    const Models::ItemModel& ocean = Item("SkinOcean");
    const engine::ui::UiRect pinkTile = RectOf(Tile(pink));
    EXPECT_GT(pinkTile.width, 200) << "two cards across a 540-pixel screen";
    EXPECT_GT(Count(pinkTile, Card), Area(pinkTile) / 3) << "the owned skin's card";
    EXPECT_GT(Count(RectOf(Tile(pink)->NameText), White), 30) << "its name";
    EXPECT_GT(Count(Grown(pinkTile, 3), Sunny), 400) << "the highlight round the chosen skin";
    EXPECT_GT(TileCount(ocean, Cover), Area(RectOf(Tile(ocean))) / 2) << "a locked skin is covered";
    EXPECT_LT(Count(Grown(RectOf(Tile(ocean)), 3), Sunny), 20);
    EXPECT_LT(TileCount(ocean, Card), Area(RectOf(Tile(ocean))) / 20) << "no card shows through";

    // Two dots: the first page's bright, the second's dim.
    const engine::GameObject* dots = SkinTab()->PaginatorContainer;
    // Stops the test on a wrong count, since the lines below index both dots.
    ASSERT_EQ(dots->Children().size(), 2u);
    const engine::ui::UiRect first = RectOf(dots->Children()[0].get());
    const engine::ui::UiRect second = RectOf(dots->Children()[1].get());
    EXPECT_GT(Count(first, White), Area(first) / 3);
    EXPECT_EQ(Count(second, White), 0);

    // A tap on the locked skin moves the highlight and shows how it is won.
    TapTile(ocean);
    Step();
    Draw();
    EXPECT_GT(Count(Grown(RectOf(Tile(ocean)), 3), Sunny), 400);
    EXPECT_LT(Count(Grown(pinkTile, 3), Sunny), 20);
    const engine::ui::UiRect sign = RectOf(SkinTab()->UnlockByPlayButton);
    EXPECT_GT(Count(sign, White), 300) << "\"Win levels to unlock\"";
}

TEST_F(ShopPixels, TheRopeTabShowsItsButtonsAndPricesGreyedWhenTheCoinsAreShort) {
    const struct {
        int money;
        bool coinButtonUsable;
    } cases[] = {{2000, true}, {300, false}};
    // Boots once for both cases; the loop then changes the coins in the model and goes through the
    // skin tab, so that the rope tab is opened anew even when the last pass left it open.
    OpenAt(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        Model().Money = c.money;
        // Opening the tab reads the coins.
        Tap("ShopView/ShopScreen/SafeArea/TabHeaders/SkinsHeader");
        OpenRopes();
        Step(2);
        Draw();
        const engine::ui::UiRect coin = RectOf(RopeTab()->UnlockRandomButton);
        const engine::ui::UiRect video = RectOf(RopeTab()->UnlockRewardedButton);
        if (c.coinButtonUsable) {
            EXPECT_GT(Count(coin, Orange), Area(coin) / 3);
            EXPECT_LT(Count(coin, Grey), 50);
        } else {
            EXPECT_LT(Count(coin, Orange), Area(coin) / 20) << "no orange but the coin icon's rim";
            EXPECT_GT(Count(coin, Grey), Area(coin) / 3) << "greyed";
        }
        // Holds in both cases, as even 300 coins cover the 250 asked after a video.
        EXPECT_GT(Count(video, Mint), Area(video) / 3) << "the video pays the rewarded price";
        EXPECT_GT(Count(RectOf(RopeTab()->UnlockRandomText), White), 40) << "\"500\"";
        EXPECT_GT(Count(RectOf(RopeTab()->UnlockRewardText), White), 40) << "\"250\"";
        // The rope in use on its card, the others covered until bought.
        EXPECT_GT(TileCount(Item("RopeJute"), Card), Area(RectOf(Tile(Item("RopeJute")))) / 3);
        EXPECT_GT(Count(Grown(RectOf(Tile(Item("RopeJute"))), 3), Sunny), 400);
        EXPECT_GT(TileCount(Item("RopeCandy"), Cover), Area(RectOf(Tile(Item("RopeCandy")))) / 2);
    }
}

} // namespace
