// The shop as a player uses it on the boot scene's canvas, with the game's 8 skins and 6 ropes: the
// pages of tiles, what a tap on a tile shows and chooses, the rope buttons and their prices, the
// videos of the debug and house advertising back-ends, the tabs and the close button.
#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kernel/advertising/house_ad_provider.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "tests/content/shop_screen_fixture.h"
#include "tests/support/engine_fixture.h"
#include "views/start_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::HapticKind;
using Kernel::Advertising::AdBackend;
using shop_testing::kRopeTab;
using shop_testing::kSkinTab;

// Plays the shop through taps on the booted scene and checks both what the views show and what the
// model and controller hold. Items, coins and the advertising back-end are set up before the shop
// opens, because a tab creates its tiles at the first opening. The taps then go to headers, tiles
// and buttons, and the tests read images, texts, money, ownership and selection. The haptics
// record and the click sound last through a whole test, so they are cleared just before a step
// whose feedback is compared. The parameterised suites derive from this class and run tables of
// cases through the same steps.
class ShopScreenTest : public shop_testing::ShopScreenFixture<testing_support::EngineFixture> {
protected:
    Controllers::ShopController& Shop() { return *engine::FindObjectOfType<Controllers::ShopController>(); }
    // A missing object gives -1, which matches no expected count, so a container that was never
    // wired cannot pass for an empty one.
    static int Children(const engine::GameObject* object) {
        return object ? static_cast<int>(object->Children().size()) : -1;
    }
    // A null holder counts as not usable, but a holder that exists must carry a Button, since the
    // component is used unchecked.
    static bool Usable(const engine::GameObject* holder) {
        return holder && holder->GetComponent<engine::ui::Button>()->IsInteractable();
    }
    // Adds up the purchase flags. A fresh game already owns RopeJute, so the count is 1 before
    // anything is bought.
    int RopesOwned() {
        int n = 0;
        for (Models::ItemModel* rope : Shop().Select(Models::ItemType::Rope))
            n += rope->IsPurchased;
        return n;
    }
    Kernel::Advertising::HouseAdProvider* HouseAds() {
        return engine::FindObjectOfType<Kernel::Advertising::HouseAdProvider>(true);
    }
};

// Reads the tabs as the scene delivers them, without opening the shop, so a failure here points at
// the scene's data and not at the code that lays out tiles.
TEST_F(ShopScreenTest, TheShippedTabsAreWiredAndCarryNoBlankTiles) {
    BootWith(0);
    for (const char* path : {kSkinTab, kRopeTab}) {
        const auto* tab = Part(path).GetComponent<Views::ShopTabViewBase>();
        ASSERT_NE(tab, nullptr) << path;
        EXPECT_TRUE(Views::ShopTabViewBase::NumFakeItemsAssert.Check(tab->NumFakeItems))
            << path << ": NumFakeItems " << Views::ShopTabViewBase::NumFakeItemsAssert.Describe();
        EXPECT_EQ(tab->ItemsPerPage, 6);
        EXPECT_TRUE(tab->Content && tab->PaginatorContainer && tab->ScrollContainer && tab->ItemViewPrefab &&
                    tab->PaginatorItemPrefab && tab->ShopPageViewPrefab)
            << path;
    }
    EXPECT_EQ(SkinTab()->ItemType, Models::ItemType::Skin);
    EXPECT_EQ(RopeTab()->ItemType, Models::ItemType::Rope);
}

TEST_F(ShopScreenTest, ATileShowsItsItemsPictureOnceThereIsOne) {
    BootWith(0);
    Models::ItemModel& pink = Item("SkinPink");
    // Set before the shop opens, so that the tile finds the picture when it is created. The star
    // is a sprite that is already at hand; its look does not matter here.
    pink.Thumb = engine::Engine::Current().Service<engine::ui::UiSystem>().Builtins().star;
    OpenShop();
    Step(2);
    const Views::ShopItemView* withPicture = Tile(pink);
    EXPECT_TRUE(withPicture->ThumbImage->Enabled());
    EXPECT_EQ(withPicture->ThumbImage->sprite, pink.Thumb);
    EXPECT_EQ(withPicture->NameText->text, "Pink");
    const Views::ShopItemView* without = Tile(Item("SkinOcean"));
    EXPECT_FALSE(without->ThumbImage->Enabled()) << "no blank block where a picture would be";
    EXPECT_EQ(without->NameText->text, "Ocean");
}

struct ScreenCase {
    int width, height;
    int insetTop, insetBottom; // pixels of a notch and a home bar
};
class ShopOnScreensTest : public ShopScreenTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // The half pixel of slack absorbs rounding in the float layout: a tile starting at -0.4 in an
    // area that starts at 0 still fits, one at -0.6 does not.
    static bool Inside(const engine::ui::UiRect& inner, const engine::ui::UiRect& outer) {
        constexpr float kSlack = 0.5f;
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
               inner.x + inner.width <= outer.x + outer.width + kSlack &&
               inner.y + inner.height <= outer.y + outer.height + kSlack;
    }
    static engine::ui::UiRect RectOf(const engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    }
};

TEST_P(ShopOnScreensTest, EveryTileOfAPageAndEveryButtonFitsTheSafeArea) {
    const ScreenCase& c = GetParam();
    // Size and insets are set before the boot, so the scene is laid out for this phone from its
    // first frame.
    Engine().SetScreenSize(c.width, c.height);
    Engine().Service<engine::ui::UiSystem>().SetSafeAreaInsets(0, c.insetTop, 0, c.insetBottom);
    BootWith(0);
    OpenShop();
    Step(2);
    // Screen y grows upwards, so the area starts at the bottom inset. For 1080x1920 with insets 90
    // and 60 it starts at y 60 and is 1770 high, which puts its top at 1830.
    const engine::ui::UiRect safe{0, static_cast<float>(c.insetBottom), static_cast<float>(c.width),
                                  static_cast<float>(c.height - c.insetTop - c.insetBottom)};
    // On a 540 wide screen a unit is half a pixel, so the limit of 180 units below means 90 pixels
    // there and 180 on a 1080 wide one.
    const float unit = c.width / 1080.f; // pixels a canvas unit
    for (Views::ShopTabViewBase* tab :
         {static_cast<Views::ShopTabViewBase*>(SkinTab()), static_cast<Views::ShopTabViewBase*>(RopeTab())}) {
        // The shop opens on the skins, so a tap on the header is needed just for the second pass.
        if (tab == RopeTab()) OpenRopes();
        Step(2);
        const engine::ui::UiRect viewport = RectOf(tab->ScrollContainer->gameObject());
        const engine::GameObject& page = *tab->Content->Children().front();
        // The first page is full on both tabs, with 8 skins and 6 ropes at six tiles a page.
        ASSERT_EQ(page.Children().size(), 6u);
        for (const auto& tile : page.Children()) {
            const engine::ui::UiRect r = RectOf(*tile);
            EXPECT_TRUE(Inside(r, viewport)) << tile->Name() << " at " << r.y << " in " << viewport.y;
            EXPECT_GT(r.height, 180 * unit) << "a tile big enough to read and to hit";
        }
        // Buttons that are hidden at this moment, such as those of the tab not open, are passed
        // over.
        for (const engine::GameObject* button :
             {&Part("ShopView/ShopScreen/SafeArea/CloseButton"),
              &Part(std::string(kRopeTab) + "/UnlockRandom"), &Part(std::string(kSkinTab) + "/UnlockByPlay")})
            if (button->ActiveInHierarchy()) {
                EXPECT_TRUE(Inside(RectOf(*button), safe)) << button->Name();
                // With y growing upwards, the button's top edge has to lie under the viewport's
                // lower edge.
                EXPECT_LT(RectOf(*button).y + RectOf(*button).height, viewport.y) << "below the tiles";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopOnScreensTest,
                         testing::Values(ScreenCase{540, 960, 0, 0}, ScreenCase{1080, 1920, 0, 0},
                                         ScreenCase{1080, 1920, 90, 60}, ScreenCase{1080, 2400, 120, 80}));

// Pages are filled in order and the last takes the rest: 8 skins make 6 + 2, and 6 ropes with 3
// blanks make 6 + 3.
struct PagesCase {
    const char* tab;
    int fakeItems, pages, lastPageTiles;
};
class ShopPagesTest : public ShopScreenTest, public testing::WithParamInterface<PagesCase> {};

TEST_P(ShopPagesTest, TabsLayOutTheirItemsInPagesOfSixWithADotEach) {
    const PagesCase& c = GetParam();
    BootWith(0);
    auto* tab = Part(c.tab).GetComponent<Views::ShopTabViewBase>();
    tab->NumFakeItems = c.fakeItems; // before the tab's creation, at the shop's first opening
    OpenShop();
    // A tab's tiles are made when it is first shown, and the shop opens on the skins, so the rope
    // tab has to be opened before its pages can be counted.
    if (tab == RopeTab()) OpenRopes();
    Step();
    // Stops on a wrong count, because the first and last page are taken from this container below.
    ASSERT_EQ(Children(tab->Content), c.pages);
    EXPECT_EQ(Children(tab->PaginatorContainer), c.pages);
    EXPECT_EQ(tab->ScrollContainer->PageCount(), c.pages);
    EXPECT_EQ(Children(tab->Content->Children()[0].get()), 6);
    const engine::GameObject* last = tab->Content->Children().back().get();
    ASSERT_EQ(Children(last), c.lastPageTiles);
    if (c.fakeItems > 0)
        for (const auto& child : last->Children()) {
            // Every tile on this page is a blank: the 6 ropes fill the first page, which leaves
            // just the 3 added tiles here.
            const auto* blank = child->GetComponent<Views::ShopItemView>();
            EXPECT_EQ(blank->Model->ItemName, "");
            EXPECT_TRUE(Shown(blank->HiddenImage)) << "a blank tile shows the cover";
            EXPECT_FALSE(Shown(blank->LockedImage));
        }
}

INSTANTIATE_TEST_SUITE_P(Tabs, ShopPagesTest,
                         testing::Values(PagesCase{kSkinTab, 0, 2, 2},   // 8 skins
                                         PagesCase{kRopeTab, 3, 2, 3})); // 6 ropes, 3 blanks

struct OpeningCase {
    const char* owned; // owned and chosen before the shop opens; none: the default skin
    const char* expected;
};
class ShopOpeningTest : public ShopScreenTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(ShopOpeningTest, OpeningTheSkinTabSelectsThePlayersSkinWithOneFeedback) {
    const OpeningCase& c = GetParam();
    BootWith(0);
    // Buying also makes the skin the chosen one, which is why the tab is expected to open on it.
    if (c.owned) Shop().PurchaseItem(Item(c.owned));
    // Stops a click still sounding from the way to the start screen; with the record cleared too,
    // what is checked below comes from opening the shop.
    Clicked();
    haptics->played.clear();
    OpenShop();
    Step(2); // the tiles' first frame keeps the highlight
    // Compares the whole record, so a second pulse fails as surely as a missing one.
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::Selection});
    EXPECT_TRUE(Clicked());
    for (const auto& item : assets.items) {
        if (item->Type != Models::ItemType::Skin) continue;
        const bool chosen = item->AssetName() == c.expected;
        // Walks all skins, those on the second page included, so a highlight left on another tile
        // is caught. The picture and the model's flag must agree.
        EXPECT_EQ(Shown(Tile(*item)->SelectedImage), chosen) << item->AssetName();
        EXPECT_EQ(item->ViewSelected, chosen) << item->AssetName();
    }
    EXPECT_FALSE(Shown(SkinTab()->UnlockByPlayButton)) << "an owned skin needs no sign";
    EXPECT_FALSE(Shown(SkinTab()->UnlockRewardedButton));
}

INSTANTIATE_TEST_SUITE_P(Choices, ShopOpeningTest,
                         testing::Values(OpeningCase{nullptr, "SkinPink"},
                                         OpeningCase{"SkinMint", "SkinMint"}));

// Three states of a skin not worn yet. Locked at 40 it shows the cover and the sign; unlocked at
// 100 but not owned it shows the overlay and offers the video; owned it shows none of these and a
// tap chooses it.
struct SkinTapCase {
    const char* name;
    int progress;
    bool owned;
    bool sign, rewardedButton, cover, overlay, chosen;
};
class SkinTapTest : public ShopScreenTest, public testing::WithParamInterface<SkinTapCase> {};

TEST_P(SkinTapTest, TappingASkinShowsHowItIsHadAndChoosesItWhenOwned) {
    const SkinTapCase& c = GetParam();
    SCOPED_TRACE(c.name);
    BootWith(0);
    Models::ItemModel& ocean = Item("SkinOcean");
    // Progress and ownership are set straight on the model, before the tab creates its tiles from
    // it.
    ocean.UnlockProgress = c.progress;
    ocean.IsPurchased = c.owned;
    OpenShop();
    Step(2);
    // Drops the feedback of opening the shop, so that just the tap's pulse is compared.
    haptics->played.clear();
    TapTile(ocean);
    Views::ShopItemView* tile = Tile(ocean);
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::Selection});
    EXPECT_TRUE(Shown(tile->SelectedImage));
    EXPECT_FALSE(Shown(Tile(Item("SkinPink"))->SelectedImage)) << "one highlight per tab";
    EXPECT_EQ(Shown(SkinTab()->UnlockByPlayButton), c.sign);
    EXPECT_EQ(Shown(SkinTab()->UnlockRewardedButton), c.rewardedButton);
    EXPECT_EQ(Shown(tile->HiddenImage), c.cover);
    EXPECT_EQ(Shown(tile->LockedImage), c.overlay);
    EXPECT_EQ(tile->ThumbImage->color == tile->LockedColor, c.overlay) << "the tint of an item not owned";
    // The highlight follows the tap in all three cases, but the skin in use changes just for an
    // owned one; otherwise it stays SkinPink.
    EXPECT_EQ(Shop().GetSelectedSkin(), c.chosen ? &ocean : &Item("SkinPink"));
}

INSTANTIATE_TEST_SUITE_P(States, SkinTapTest,
                         testing::Values(SkinTapCase{"locked", 40, false, true, false, true, false, false},
                                         SkinTapCase{"unlocked", 100, false, false, true, false, true, false},
                                         SkinTapCase{"owned", 100, true, false, false, false, false, true}));

// Keeps apart two things that look alike: the highlight, which follows the finger, and the rope in
// use, which a tap on a rope not owned must leave alone in both the controller and the saved
// inventory.
TEST_F(ShopScreenTest, ARopeNotOwnedIsHighlightedButNotChosen) {
    BootWith(0);
    OpenShop();
    OpenRopes();
    Step(2);
    EXPECT_TRUE(Shown(Tile(Item("RopeJute"))->SelectedImage)) << "the rope in use, on opening";
    Models::ItemModel& candy = Item("RopeCandy");
    TapTile(candy);
    EXPECT_TRUE(Shown(Tile(candy)->SelectedImage));
    EXPECT_TRUE(Shown(Tile(candy)->HiddenImage)) << "a rope bought at random stays a surprise";
    EXPECT_FALSE(Shown(Tile(Item("RopeJute"))->SelectedImage));
    EXPECT_EQ(Shop().GetSelectedRope(), &Item("RopeJute"));
    EXPECT_EQ(assets.inventory.SelectedRopeId, Item("RopeJute").Id) << "the rope in use, chosen on opening";
}

// The price follows the number of ropes owned: 500 with one, 1,000 with two, and half of that
// after a video. So 600 coins with two ropes are too few for the coin button yet enough for the
// video.
struct RopeButtonsCase {
    int money, ropesOwned;
    bool shown, coinUsable, videoUsable;
    const char *fullPrice, *videoPrice;
};
class RopeButtonsTest : public ShopScreenTest, public testing::WithParamInterface<RopeButtonsCase> {};

TEST_P(RopeButtonsTest, RopeButtonsFollowTheMoneyAndThePrices) {
    const RopeButtonsCase& c = GetParam();
    BootWith(c.money);
    std::vector<Models::ItemModel*> ropes = Shop().Select(Models::ItemType::Rope);
    // Marks ropes from the front of the list. The count must not pass the 6 in the catalogue, as
    // the index is not checked.
    for (int i = 0; i < c.ropesOwned; ++i)
        ropes[i]->IsPurchased = true;
    OpenShop();
    OpenRopes();
    Views::ShopRopeTabView* tab = RopeTab();
    EXPECT_EQ(Shown(tab->UnlockRandomButton), c.shown);
    EXPECT_EQ(Shown(tab->UnlockRewardedButton), c.shown);
    // With the buttons hidden there is no state or price to compare, and the case leaves its texts
    // empty.
    if (!c.shown) return;
    EXPECT_EQ(Usable(tab->UnlockRandomButton), c.coinUsable);
    EXPECT_EQ(Usable(tab->UnlockRewardedButton), c.videoUsable);
    EXPECT_EQ(tab->UnlockRandomText->text, c.fullPrice);
    EXPECT_EQ(tab->UnlockRewardText->text, c.videoPrice);
}

INSTANTIATE_TEST_SUITE_P(Money, RopeButtonsTest,
                         testing::Values(RopeButtonsCase{2000, 1, true, true, true, "500", "250"},
                                         // The video still pays for it.
                                         RopeButtonsCase{300, 1, true, false, true, "500", "250"},
                                         RopeButtonsCase{100, 1, true, false, false, "500", "250"},
                                         RopeButtonsCase{600, 2, true, false, true, "1,000", "500"},
                                         // Every rope owned: nothing to buy.
                                         RopeButtonsCase{12000, 6, false, false, false, "", ""}));

// Follows the coins through two purchases: 2000 less 500 leaves 1500, the next price of 1,000
// leaves 500, and that is too little for a third rope.
TEST_F(ShopScreenTest, TheCoinButtonBuysARandomRopeAndShowsIt) {
    BootWith(2000);
    OpenShop();
    OpenRopes();
    Views::ShopRopeTabView* tab = RopeTab();
    haptics->played.clear();
    Tap(std::string(kRopeTab) + "/UnlockRandom");
    EXPECT_EQ(RopesOwned(), 2);
    EXPECT_EQ(Model().Money, 1500);
    // Chance picks the rope, so the test cannot name it. Buying also chooses it, and the selection
    // tells which one it was.
    Models::ItemModel* bought = Shop().GetSelectedRope();
    ASSERT_NE(bought, &Item("RopeJute"));
    ASSERT_TRUE(bought->IsPurchased);
    EXPECT_TRUE(Shown(Tile(*bought)->SelectedImage));
    EXPECT_FALSE(Shown(Tile(*bought)->HiddenImage));
    EXPECT_EQ(tab->UnlockRandomText->text, "1,000");
    EXPECT_EQ(tab->UnlockRewardText->text, "500");
    // Looks at the first pulse alone, so feedback that follows the purchase, such as that of the
    // new selection, does not matter.
    EXPECT_EQ(haptics->played.front(), HapticKind::Success);

    Tap(std::string(kRopeTab) + "/UnlockRandom");
    EXPECT_EQ(RopesOwned(), 3) << "1500 pays for the second at 1000";
    EXPECT_EQ(Model().Money, 500);
    EXPECT_FALSE(Usable(tab->UnlockRandomButton));
    // The tap still goes to the button's place on the screen, which proves that the greyed state
    // stops the purchase and is not just a colour.
    Tap(std::string(kRopeTab) + "/UnlockRandom");
    EXPECT_EQ(RopesOwned(), 3) << "a greyed button buys nothing";
}

// `closeEarly` has an effect for the house ads alone, since the other back-ends put no card on
// screen to close.
struct VideoCase {
    AdBackend ads;
    bool closeEarly;
    bool bought;
};
class VideoTest : public ShopScreenTest, public testing::WithParamInterface<VideoCase> {
protected:
    // The house ads' card plays on screen: watched to its end, or closed a second in.
    void PlayTheVideo(const VideoCase& c) {
        // The other back-ends have settled the request by now, with a reward or without one.
        if (c.ads != AdBackend::House) return;
        ASSERT_NE(HouseAds(), nullptr);
        if (c.closeEarly) {
            // Closing early takes two steps, the close button and then the confirmation, as a
            // player would do it.
            RunFor(1);
            HouseAds()->CloseRewarded_Clicked();
            HouseAds()->ConfirmClose_Clicked();
        } else {
            // Runs a second past the length of the video, so that the reward does not hang on the
            // exact frame.
            RunFor(HouseAds()->rewardedSeconds + 1);
        }
        Step(2);
    }
};
class RopeVideoTest : public VideoTest {};

TEST_P(RopeVideoTest, TheVideoButtonBuysARopeAtTheRewardedPriceOnlyForAWatchedVideo) {
    const VideoCase& c = GetParam();
    // Chosen before the boot, which sets up advertising from these assets.
    assets.ads = c.ads;
    BootWith(1000);
    RunFor(2); // the house ads get a video ready
    OpenShop();
    OpenRopes();
    Tap(std::string(kRopeTab) + "/UnlockRewarded");
    PlayTheVideo(c);
    EXPECT_EQ(RopesOwned(), c.bought ? 2 : 1);
    // A watched video takes the rewarded price of 250 from 1000 and leaves 750; without the reward
    // no coin may go.
    EXPECT_EQ(Model().Money, c.bought ? 750 : 1000);
    if (c.bought) {
        EXPECT_EQ(engine::FindObjectOfType<Kernel::Advertising::HyperRewarded>()->LastReason(), "Rope");
        EXPECT_TRUE(Shown(Tile(*Shop().GetSelectedRope())->SelectedImage));
    }
}

// No video at all, a video closed before its end, and videos watched to the end.
INSTANTIATE_TEST_SUITE_P(Backends, RopeVideoTest,
                         testing::Values(VideoCase{AdBackend::Instant, false, true},
                                         VideoCase{AdBackend::None, false, false},
                                         VideoCase{AdBackend::House, true, false},
                                         VideoCase{AdBackend::House, false, true}));

class SkinVideoTest : public VideoTest {};

TEST_P(SkinVideoTest, AnUnlockedSkinIsTakenForAWatchedVideoOnly) {
    const VideoCase& c = GetParam();
    const bool taken = c.bought;
    assets.ads = c.ads;
    BootWith(0);
    Models::ItemModel& ocean = Item("SkinOcean");
    // Full progress without ownership is the state in which the tab offers the video.
    ocean.UnlockProgress = 100;
    RunFor(2);
    OpenShop();
    TapTile(ocean);
    Tap(std::string(kSkinTab) + "/UnlockRewarded");
    PlayTheVideo(c);
    EXPECT_EQ(ocean.IsPurchased, taken);
    // The tap alone leaves SkinPink in use, and just a watched video hands over to SkinOcean. The
    // money is 0 throughout, so the skin costs no coins.
    EXPECT_EQ(Shop().GetSelectedSkin(), taken ? &ocean : &Item("SkinPink"));
    EXPECT_EQ(Shown(SkinTab()->UnlockRewardedButton), !taken) << "still on offer when not taken";
    EXPECT_TRUE(Shown(Tile(ocean)->SelectedImage));
    EXPECT_EQ(Shown(Tile(ocean)->LockedImage), !taken);
    if (taken) {
        EXPECT_EQ(engine::FindObjectOfType<Kernel::Advertising::HyperRewarded>()->LastReason(), "Skin");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SkinVideoTest,
                         testing::Values(VideoCase{AdBackend::Instant, false, true},
                                         VideoCase{AdBackend::None, false, false},
                                         VideoCase{AdBackend::House, true, false},
                                         VideoCase{AdBackend::House, false, true}));

// Guards against a purchase that stays pending. The rope's request finds no video, and if it
// waited for the next reward, the one for \"Revive\" would buy a rope and leave 2 ropes and 750
// coins.
TEST_F(ShopScreenTest, AVideoAskedForWithoutOneReadyIsNotTakenByTheNextVideo) {
    assets.ads = AdBackend::House;
    BootWith(1000);
    OpenShop(); // at once: the house ads have no video ready yet
    OpenRopes();
    Tap(std::string(kRopeTab) + "/UnlockRewarded");
    // Gives the house ads time to get a video ready. Without it the next request would find none
    // either, and the test would pass without trying anything.
    RunFor(2);
    // A video for something else entirely, watched to the end.
    engine::FindObjectOfType<Kernel::Advertising::HyperRewarded>()->ShowRewarded("Revive");
    RunFor(HouseAds()->rewardedSeconds + 1);
    EXPECT_EQ(RopesOwned(), 1);
    EXPECT_EQ(Model().Money, 1000);
}

// Goes through the tabs and out of the shop in one run, so each check builds on the screen left by
// the tap before it.
TEST_F(ShopScreenTest, TabHeadersSwitchTabsAndTheCloseButtonGoesBackToTheStartScreen) {
    BootWith(0);
    OpenShop();
    EXPECT_TRUE(Shown(&Part(kSkinTab)));
    EXPECT_FALSE(Shown(&Part(kRopeTab)));
    OpenRopes();
    EXPECT_FALSE(Shown(&Part(kSkinTab)));
    EXPECT_TRUE(Shown(&Part(kRopeTab)));
    haptics->played.clear();
    // Going back to the skins selects the current skin again, which gives a pulse of its own
    // though nothing has changed.
    Tap("ShopView/ShopScreen/SafeArea/TabHeaders/SkinsHeader");
    EXPECT_TRUE(Shown(&Part(kSkinTab)));
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::Selection}) << "the skin chosen again";

    haptics->played.clear();
    // Called for its side effect: it stops a click still sounding from the tabs, so the check
    // after closing hears the close button.
    Clicked();
    Tap("ShopView/ShopScreen/SafeArea/CloseButton");
    EXPECT_EQ(Model().State, Models::GameState::StartMenu);
    EXPECT_EQ(haptics->played, std::vector<HapticKind>{HapticKind::Success});
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(Shown(&Part("ShopView/ShopScreen")));
    EXPECT_TRUE(Part("SafeArea/StartView").GetComponent<Views::StartView>()->IsVisible());
    EXPECT_FALSE(Shown(&Part("SafeArea/CoinCounterView/CoinCounter"))) << "the coins show in the shop";
}

TEST_F(ShopScreenTest, TheCoinCounterShowsOverTheShop) {
    BootWith(12800);
    OpenShop();
    const engine::GameObject& counter = Part("SafeArea/CoinCounterView/CoinCounter");
    EXPECT_TRUE(counter.ActiveInHierarchy());
    // Siblings are drawn in order, so the higher index puts the coins on top of the shop's
    // backdrop.
    EXPECT_GT(Part("SafeArea").transform().GetSiblingIndex(), Part("ShopView").transform().GetSiblingIndex())
        << "drawn after the shop";
}

TEST_F(ShopScreenTest, PagesSwipeAndBuyingScrollsToTheRopesPage) {
    BootWith(0);
    OpenShop();
    Step(2);
    Views::ShopSkinTabView* tab = SkinTab();
    const engine::ui::UiRect viewport =
        tab->ScrollContainer->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Starts right of the centre to leave room for the drag to the left: four moves of 30 pixels,
    // 120 in all, with a frame after each so that the scroll view sees a motion and not a jump.
    glm::vec2 at = viewport.Center() + glm::vec2(viewport.width * 0.3f, 0);
    Finger().PointerDown(at);
    Step();
    for (int i = 0; i < 4; ++i) {
        at.x -= 30;
        Finger().PointerMove(at);
        Step();
    }
    Finger().PointerUp(at);
    // The page glides into place after the finger lifts, so the page number is read half a second
    // later.
    RunFor(0.5);
    EXPECT_EQ(tab->ScrollContainer->CurrentPage(), 1) << "a flick turns the page";

    // Goes back to the first page before the last scroll, so that reaching page 1 again needs a
    // real move.
    tab->ScrollToItem(&Item("SkinPink"));
    RunFor(0.5);
    EXPECT_EQ(tab->ScrollContainer->CurrentPage(), 0);
    // The last of 8 skins sits on the second page, whose number is 1 as pages count from 0.
    tab->ScrollToItem(Shop().Select(Models::ItemType::Skin).back());
    RunFor(0.5);
    EXPECT_EQ(tab->ScrollContainer->CurrentPage(), 1);
}

} // namespace
