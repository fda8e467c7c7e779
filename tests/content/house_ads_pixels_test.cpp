// The house ads as drawn: the rewarded card (teal) with its countdown bar and its question before an
// early close, and the interstitial card (tangerine), over everything. RENDER_TEST_DUMP=<prefix> writes
// the pictures.
#include "content/house_ads.h"
#include "engine/core/game_object.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "kernel/advertising/house_ad_provider.h"
#include "tests/engine/render/gl_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Kernel::Advertising::HouseAdProvider;
using render_testing::Rgb;

class HouseAdsPixels : public render_testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        PaintCanvases();
        Engine().BeginConstruction();
        ads = Content::BuildHouseAds();
        Engine().EndConstruction();
        ads->Init();
        RunFor(ads->readySeconds + 0.1);
    }
    int Whole(const std::function<bool(const Rgb&)>& is) { return Count(0, 0, kSize, kSize, is); }
    static bool Teal(const Rgb& c) { return c.g > 130 && c.b > 110 && c.r < 80; }
    static bool Tangerine(const Rgb& c) { return c.r > 210 && c.g > 80 && c.g < 140 && c.b < 90; }
    static bool Sunny(const Rgb& c) { return c.r > 220 && c.g > 190 && c.b < 110; }
    static bool Violet(const Rgb& c) { return c.b > 150 && c.r > 50 && c.r < 170 && c.g < 130; }
    HouseAdProvider* ads = nullptr;
};

TEST_F(HouseAdsPixels, TheRewardedCardCountsDownAndAsksBeforeAnEarlyClose) {
    Draw();
    EXPECT_LT(Whole(Teal), 50) << "no card before a show";
    ads->ShowRewarded();
    RunFor(1);
    Draw();
    EXPECT_GT(Whole(Teal), kSize * kSize / 2);
    // The countdown bar, 14 % up the card and 828 units long, is still more than half full after a second.
    const int barY = static_cast<int>(0.14f * kSize);
    const int fullBar = Count(0, barY - 2, kSize, barY + 2, Sunny);
    EXPECT_GT(fullBar, 3 * kSize / 2);
    RunFor(2);
    Draw();
    EXPECT_LT(Count(0, barY - 2, kSize, barY + 2, Sunny), fullBar * 3 / 4);
    ads->CloseRewarded_Clicked();
    Draw();
    EXPECT_GT(Count(kSize / 4, kSize / 3, 3 * kSize / 4, 2 * kSize / 3, Violet), 200) << "the question's box";
    ads->ConfirmClose_Clicked();
    Draw();
    EXPECT_LT(Whole(Teal), 50);
}

TEST_F(HouseAdsPixels, TheInterstitialCardShowsItsCloseButtonAfterASecondAndAHalf) {
    ads->ShowInterstitial();
    RunFor(0.5);
    Draw();
    EXPECT_GT(Whole(Tangerine), kSize * kSize / 2);
    // The close button's corner, top right, is the card's own colour until the button shows.
    const int x0 = static_cast<int>(0.84f * kSize), x1 = static_cast<int>(0.92f * kSize);
    const int y0 = static_cast<int>(0.90f * kSize), y1 = static_cast<int>(0.98f * kSize);
    const int before = Count(x0, y0, x1, y1, Tangerine);
    RunFor(1.2);
    Draw();
    EXPECT_LT(Count(x0, y0, x1, y1, Tangerine), before / 2);
}

} // namespace
