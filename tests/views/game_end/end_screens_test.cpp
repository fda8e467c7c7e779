// The victory, unlock and lose screens on the real boot scene: which state shows which, what each
// shows, and where each button leads, with the debug advertising back-end (every video watched at
// once), no videos at all, and the house ads closed before the reward.
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kernel/advertising/house_ad_provider.h"
#include "tests/views/game_end/end_screens_fixture.h"
#include "views/game_end/unlock_view.h"
#include "views/game_end/victory_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kernel::Advertising::AdBackend;
using Models::GameState;
using Models::ItemType;

// Adds short ways to read the victory screen's unlock display and to see which of the three
// screens are up. Tests fill the catalogue first, then Start boots the scene, Win or Lose brings
// up a screen, and taps on its buttons lead on from there.
class EndScreensTest : public end_screens_testing::EndScreensFixture<> {
protected:
    // Reads the label as the player sees it, which lags behind the item's real progress while the
    // display counts up.
    std::string Percent() {
        return TextOf(std::string(kVictory) + "/Safe/UnlockContainer/Percent/Value/Text");
    }
    // The fill runs from 0 to 1, so 90 % progress is a fillAmount of 0.9.
    engine::ui::Image& Fill() {
        return *Part(std::string(kVictory) + "/Safe/UnlockContainer/UnlockImage")
                    .GetComponent<engine::ui::Image>();
    }
    engine::GameObject& Container() { return Part(std::string(kVictory) + "/Safe/UnlockContainer"); }
    bool Effect() { return Shown(std::string(kVictory) + "/Safe/UnlockContainer/UnlockFx"); }
    // The screens in sight, in the order victory, unlock, lose.
    std::vector<bool> Screens() { return {Shown(kVictory), Shown(kUnlock), Shown(kLose)}; }
};

// ---------------------------------------------------------------------------------------------------
// Which state shows which screen

TEST_F(EndScreensTest, EachScreenShowsInItsOwnStateOnly) {
    // Nothing in this catalogue can be unlocked, so the test calls ItemUnlocked itself to reach
    // that state instead of going through a button.
    Defaults();
    Start();
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, false})) << "start menu";
    Win();
    EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false})) << "level completed";
    controller->ItemUnlocked();
    EXPECT_EQ(Screens(), (std::vector<bool>{false, true, false})) << "item unlocked";
    controller->NextLevel(false);
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, false})) << "loading";
    // Lose begins a game, so the load has to finish and the start menu has to be back first.
    ASSERT_TRUE(ReachStartMenu());
    Lose();
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, true})) << "level failed";
    controller->Shop();
    EXPECT_EQ(Screens(), (std::vector<bool>{false, false, false})) << "shop";
}

// A phone's notch and home bar: the titles stay below the one, the buttons above the other, and the
// dimming still covers the whole screen.
TEST_F(EndScreensTest, TheScreensKeepTheirContentInsideTheSafeArea) {
    constexpr int kTop = 90, kBottom = 60; // pixels of the 540 x 960 screen
    // The insets are set before the boot, so the screens are laid out with them from their first
    // frame.
    Engine().Service<engine::ui::UiSystem>().SetSafeAreaInsets(0, kTop, 0, kBottom);
    Defaults();
    Start();
    const auto rect = [this](const std::string& path) {
        return Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    const auto check = [&](const std::string& screen) {
        SCOPED_TRACE(screen);
        // The screen's own rectangle keeps the full 960 pixels; the insets apply to what sits
        // under its "Safe" child.
        EXPECT_FLOAT_EQ(rect(screen).height, 960.f);
        const engine::ui::UiRect title = rect(screen + "/Safe/Title");
        // y grows upwards: the title's top edge may reach 960 - 90 = 870 at most, and a button's
        // lower edge lies from 60 up to, but not including, 384.
        EXPECT_LE(title.y + title.height, 960.f - kTop);
        for (const char* button : {"MainButton", "DeclineButton"}) {
            const engine::ui::UiRect r = rect(screen + "/Safe/" + button);
            EXPECT_GE(r.y, kBottom) << button;
            EXPECT_LT(r.y, 960 * 0.4f) << button << " is within a thumb's reach";
            EXPECT_GE(r.height, 60.f) << button << " is big enough to hit";
        }
    };
    Win();
    check(kVictory);
    controller->NextLevel(false);
    ASSERT_TRUE(ReachStartMenu());
    Lose();
    check(kLose);
}

// ---------------------------------------------------------------------------------------------------
// The victory screen

TEST_F(EndScreensTest, TheVictoryShowsTheLevelAndItsCoinsAndTheVideoPaysThemAgain) {
    Defaults();
    // Levels count from 0 in the model and from 1 on screen: level 4 is titled "LEVEL 5".
    Start(4);
    Win(30);
    EXPECT_EQ(TextOf(std::string(kVictory) + "/Safe/Title/Text"), "LEVEL 5") << "the level just completed";
    EXPECT_EQ(TextOf(std::string(kVictory) + "/Safe/LevelMoney/Amount/Text"),
              "<size=75%><sprite=\"swing\" index=0> <size=100%>40");
    // The 30 collected and the finish's 10 are banked by the win itself, before any button is
    // pressed. The video then adds the same 40 once more.
    EXPECT_EQ(Model().Money, 40);
    TapButton(kVictory, "MainButton");
    EXPECT_EQ(Model().Money, 80) << "the level pays twice";
    EXPECT_TRUE(StartsTheNextLoad());
    EXPECT_EQ(Model().Level, 5);
    // The whole list is compared, so a second haptic on the way from the win to the next load
    // would fail the test too.
    EXPECT_EQ(haptics->played, std::vector<engine::HapticKind>{engine::HapticKind::Success});
    EXPECT_TRUE(click->IsPlaying());
}

TEST_F(EndScreensTest, LargeAmountsReadInTheCoinCountersKiloFormat) {
    Defaults();
    Start();
    // 12,490 plus the finish's 10 makes 12,500, hence "12.5K".
    Win(12'490);
    EXPECT_EQ(TextOf(std::string(kVictory) + "/Safe/LevelMoney/Amount/Text"),
              "<size=75%><sprite=\"swing\" index=0> <size=100%>12.5K");
}

// 90 % with 25 a level: 90% for a second, then up to 100% within the next; the effect is on, the
// display shakes from 1.7 s, and going on leads to the unlock screen.
TEST_F(EndScreensTest, AnItemCompletedCountsUpShakesAndLeadsToTheUnlockScreen) {
    Defaults();
    Models::ItemModel& skin =
        Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 25, .save = R"({"UnlockProgress":90})"});
    Start();
    Win();
    // 90 + 25 would be 115, so progress stops at 100. The model and the save hold the final value
    // at once; just the display takes its time to get there.
    EXPECT_EQ(skin.UnlockProgress, 100);
    EXPECT_EQ(dir.Read("SkinStar.save"), R"({"UnlockProgress":100})");
    EXPECT_TRUE(Shown(std::string(kVictory) + "/Safe/UnlockContainer"));
    EXPECT_EQ(Percent(), "90%");
    EXPECT_FLOAT_EQ(Fill().fillAmount, 0.9f);
    EXPECT_TRUE(Effect());

    // Stops just short of the one-second wait; the next run brings the total to two seconds, where
    // the fill has to be complete.
    RunFor(0.95);
    EXPECT_EQ(Percent(), "90%") << "the fill waits a second";
    RunFor(1.05);
    EXPECT_EQ(Percent(), "100%") << "and takes a second";
    EXPECT_FLOAT_EQ(Fill().fillAmount, 1.f);

    // 2 s in: the shake began at 1.7 s and lasts half a second.
    Step(6);
    EXPECT_NE(Container().transform().LocalScale(), glm::vec3(1.f)) << "the display shakes";
    // Takes the time to about 2.6 s, past the shake's end at 2.2 s, when the scale must be exactly
    // 1 again.
    RunFor(0.5);
    EXPECT_EQ(Container().transform().LocalScale(), glm::vec3(1.f)) << "and is back at its size";

    TapButton(kVictory, "DeclineButton");
    EXPECT_EQ(Model().State, GameState::ItemUnlocked);
    EXPECT_TRUE(Shown(kUnlock));
    EXPECT_EQ(TextOf(std::string(kUnlock) + "/Safe/Title/Text"), "New skin!");
    // Neither button of the unlock screen has been pressed yet: showing the offer is enough to
    // mark it and save the mark.
    EXPECT_TRUE(skin.UnlockSuggested) << "offered once";
    EXPECT_EQ(dir.Read("SkinStar.save"), R"({"UnlockProgress":100,"UnlockSuggested":true})");
}

TEST_F(EndScreensTest, TheShakeWaitsForItsMoment) {
    Defaults();
    Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 25, .save = R"({"UnlockProgress":90})"});
    Start();
    Win();
    // Win has already drawn a frame, so 1.65 s stays just under the 1.7 s mark without touching
    // it.
    RunFor(1.65);
    EXPECT_EQ(Container().transform().LocalScale(), glm::vec3(1.f)) << "no shake before 1.7 s";
}

// 0 % with 33 a level: every value on the way is the fill rounded up, and it ends at 33%.
TEST_F(EndScreensTest, APartialStepCountsUpRoundedUpAndStopsAtItsValue) {
    Defaults();
    // No save is written for this item, so it starts at 0 and one win brings it to 33, well short
    // of being unlocked.
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 33});
    Start();
    Win();
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FALSE(Effect());
    std::vector<std::string> seen;
    // 150 frames outlast both the one-second wait and the one-second fill, so the last text
    // recorded is the resting value.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        const std::string text = Percent();
        // Label and picture are compared in every frame, so one running ahead of the other is
        // caught while they move and not just at the end.
        EXPECT_EQ(text, std::to_string(Views::VictoryView::PercentOf(Fill().fillAmount)) + "%");
        // Keeps a text just when it differs from the one before, which lets the loop below demand
        // a strict rise between neighbours.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
    }
    EXPECT_EQ(seen.back(), "33%");
    EXPECT_FLOAT_EQ(Fill().fillAmount, 0.33f);
    EXPECT_GT(seen.size(), 10u) << "it counts, it does not jump";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(std::stoi(seen[i - 1]), std::stoi(seen[i])) << "only upwards";
    EXPECT_EQ(skin.UnlockProgress, 33);
    TapButton(kVictory, "DeclineButton");
    EXPECT_TRUE(StartsTheNextLoad()) << "nothing was unlocked";
}

TEST(VictoryPercentTest, TheFillReadsRoundedUpWithoutFloatNoise) {
    struct Case {
        float fill;
        // 0.33f is stored slightly above 0.33, so a plain ceiling of its exact product with 100
        // would give 34; it has to read 33. 0.3301 is a real step above and does read 34. Likewise
        // 0.001 is 0.1 % and reads 1, and 0.999 is 99.9 % and reads 100.
        int percent;
    } cases[] = {{0.f, 0}, {0.001f, 1}, {0.3301f, 34}, {0.33f, 33}, {0.9f, 90}, {0.999f, 100}, {1.f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(Views::VictoryView::PercentOf(c.fill), c.percent) << c.fill;
}

// With every unlockable item done the display hides, no item changes, and both buttons go on.
TEST_F(EndScreensTest, WithNothingLeftToUnlockBothButtonsGoToTheNextLevel) {
    Defaults();
    // The save puts the item at 100 before the first win, so no win in this test completes it.
    Models::ItemModel& done = Item(
        {.asset = "SkinDone", .unlockOrder = 1, .unlockAmount = 50, .save = R"({"UnlockProgress":100})"});
    Start();
    Win();
    EXPECT_FALSE(Shown(std::string(kVictory) + "/Safe/UnlockContainer"));
    EXPECT_EQ(done.UnlockProgress, 100);
    EXPECT_EQ(dir.Read("SkinDone.save"), R"({"UnlockProgress":100})");
    TapButton(kVictory, "DeclineButton");
    EXPECT_TRUE(StartsTheNextLoad());
    ASSERT_TRUE(ReachStartMenu());
    // The first button has already left the victory screen, so a second win is needed to try the
    // other one.
    Win();
    TapButton(kVictory, "MainButton");
    EXPECT_TRUE(StartsTheNextLoad());
    EXPECT_FALSE(done.UnlockSuggested) << "no win of these unlocked it, so none offers it";
}

// ---------------------------------------------------------------------------------------------------
// The unlock screen

class UnlockScreenTest : public EndScreensTest {
protected:
    // A win that completes the item, on to the unlock screen.
    void UnlockBy(int wins = 1) {
        // The item's amount times the number of wins has to reach 100, or the last tap loads the
        // next level instead: an amount of 50 needs two wins, 100 needs one.
        for (int i = 0; i < wins; ++i) {
            if (i > 0) {
                // Between wins the game must go through a load to the start menu, where Win can
                // begin again. After the last win it stays on the victory screen for the tap
                // below.
                controller->NextLevel(false);
                ASSERT_TRUE(ReachStartMenu());
            }
            Win();
        }
        TapButton(kVictory, "DeclineButton");
    }
};

TEST_F(UnlockScreenTest, AClaimedSkinIsOwnedAndChosenAndTheGameGoesOn) {
    Defaults();
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 50});
    Start();
    UnlockBy(2);
    ASSERT_EQ(Model().State, GameState::ItemUnlocked);
    // The way here may have left entries in the record; clearing it makes the later comparison
    // cover the claim alone.
    haptics->played.clear();
    // The debug back-end counts the video as watched at once, so the purchase and the selection
    // can be checked right after the tap.
    TapButton(kUnlock, "MainButton");
    EXPECT_TRUE(skin.IsPurchased);
    EXPECT_EQ(shop->GetSelectedSkin(), &skin);
    // The inventory saves the chosen skin by its id, which AddItem forms as "id-" plus the asset
    // name.
    EXPECT_EQ(dir.Read("InventoryModel.save"), R"({"SelectedSkinId":"id-SkinStar"})");
    EXPECT_TRUE(StartsTheNextLoad());
    EXPECT_EQ(haptics->played, std::vector<engine::HapticKind>{engine::HapticKind::Success});
}

TEST_F(UnlockScreenTest, ADeclinedSkinStaysUnlockedUnownedAndIsNotOfferedAgain) {
    Defaults();
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    // Each skin needs one win, and the unlock order makes SkinStar the first and SkinMoon the
    // second to be completed.
    Item({.asset = "SkinMoon", .unlockOrder = 2, .unlockAmount = 100});
    Start();
    UnlockBy();
    TapButton(kUnlock, "DeclineButton");
    EXPECT_TRUE(StartsTheNextLoad());
    // Unlocked and owned are separate: full progress unlocks the skin, while ownership and
    // selection come with the claim. Declining therefore leaves the default skin selected.
    EXPECT_TRUE(skin.IsUnlocked());
    EXPECT_FALSE(skin.IsPurchased);
    EXPECT_EQ(shop->GetSelectedSkin()->AssetName(), "SkinDefault");
    ASSERT_TRUE(ReachStartMenu());
    UnlockBy();
    EXPECT_EQ(engine::FindObjectOfType<Views::UnlockView>()->Current()->AssetName(), "SkinMoon")
        << "the next win offers the next skin";
}

// The unlock chain holds ropes too: a completed rope is offered the same way when no skin waits.
TEST_F(UnlockScreenTest, ACompletedRopeIsOfferedAndClaimedLikeASkin) {
    Defaults();
    Models::ItemModel& rope =
        Item({.asset = "RopeGold", .type = ItemType::Rope, .unlockOrder = 1, .unlockAmount = 100});
    Start();
    UnlockBy();
    ASSERT_EQ(Model().State, GameState::ItemUnlocked);
    EXPECT_EQ(TextOf(std::string(kUnlock) + "/Safe/Title/Text"), "New rope!");
    // The unlock screen is showing the rope at this moment, so its offer cannot depend on this
    // skin query alone.
    EXPECT_EQ(shop->GetLastUnlockedItemToShow(), nullptr) << "the skins' offer stays for skins";
    TapButton(kUnlock, "MainButton");
    EXPECT_TRUE(rope.IsPurchased);
    EXPECT_EQ(shop->GetSelectedRope(), &rope);
    EXPECT_TRUE(StartsTheNextLoad());
}

// A skin bought in the shop before its progress was full has nothing left to offer: no empty screen.
TEST_F(UnlockScreenTest, WithNothingToOfferTheUnlockScreenIsPassedBy) {
    Defaults();
    // The save marks the skin as bought but holds no progress, so it still takes its turn in the
    // unlock chain and the win fills it from 0 to 100.
    Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100, .save = R"({"IsPurchased":true})"});
    Start();
    Win();
    // The victory view does report an unlock here. The screen is skipped because nothing is left
    // to offer, not because the win completed nothing.
    EXPECT_TRUE(engine::FindObjectOfType<Views::VictoryView>()->ItemUnlocked());
    TapButton(kVictory, "DeclineButton");
    EXPECT_TRUE(StartsTheNextLoad());
}

TEST_F(UnlockScreenTest, ThePictureIsTheItemsOwnOnceItHasOne) {
    Defaults();
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    // Two different built-in sprites are used, so full and empty pictures swapped by mistake would
    // fail the checks. They are set before the boot, ahead of any screen that shows them.
    skin.UnlockFull = Sprites().heart;
    skin.UnlockEmpty = Sprites().circle;
    Start();
    Win();
    EXPECT_EQ(Fill().sprite, Sprites().heart);
    EXPECT_EQ(Part(std::string(kVictory) + "/Safe/UnlockContainer/EmptyImage")
                  .GetComponent<engine::ui::Image>()
                  ->sprite,
              Sprites().circle);
    TapButton(kVictory, "DeclineButton");
    // The unlock screen shows the full picture, the same one the victory display was filling.
    EXPECT_EQ(Part(std::string(kUnlock) + "/Safe/Item/UnlockImage").GetComponent<engine::ui::Image>()->sprite,
              Sprites().heart);
}

// ---------------------------------------------------------------------------------------------------
// The lose screen

TEST_F(EndScreensTest, TheLoseScreenRetriesTheLevelOrSkipsItForAVideo) {
    Defaults();
    // The title again counts from 1: level 3 reads "LEVEL 4" and, unlike after a win, the model
    // still holds 3.
    Start(3);
    Lose();
    EXPECT_EQ(TextOf(std::string(kLose) + "/Safe/Title/Text"), "LEVEL 4") << "the level that was lost";
    TapButton(kLose, "DeclineButton");
    EXPECT_TRUE(StartsTheNextLoad());
    EXPECT_EQ(Model().Level, 3) << "a retry plays it again";
    EXPECT_EQ(haptics->played, std::vector<engine::HapticKind>{engine::HapticKind::Success});
    EXPECT_FALSE(click->IsPlaying()) << "the lose screen's buttons make no click";

    // The retry has left the lose screen, so the level is lost a second time to reach the video
    // button.
    ASSERT_TRUE(ReachStartMenu());
    Lose();
    TapButton(kLose, "MainButton");
    EXPECT_TRUE(StartsTheNextLoad());
    EXPECT_EQ(Model().Level, 4) << "the video skips it";
    // The save has no "Money" entry: neither loss banked any coins.
    EXPECT_EQ(dir.Read("GameModel.save"), R"({"Level":4})");
}

// ---------------------------------------------------------------------------------------------------
// No video available: the three video buttons change nothing on screen

TEST_F(EndScreensTest, WithoutAVideoTheVideoButtonsDoNothingVisible) {
    // The advertising back-end has to be chosen before Start boots the scene.
    assets.ads = AdBackend::None;
    Defaults();
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    Start();
    Win();
    TapButton(kVictory, "MainButton");
    EXPECT_EQ(Model().State, GameState::LevelCompleted);
    EXPECT_TRUE(Shown(kVictory));
    // Still the 30 + 10 the win banked; without a video there is no second payment.
    EXPECT_EQ(Model().Money, 40);
    TapButton(kVictory, "DeclineButton");
    ASSERT_EQ(Model().State, GameState::ItemUnlocked);
    TapButton(kUnlock, "MainButton");
    EXPECT_EQ(Model().State, GameState::ItemUnlocked);
    EXPECT_FALSE(skin.IsPurchased);
    // The decline button needs no video, so the player is never stuck on a screen when none is
    // available.
    TapButton(kUnlock, "DeclineButton");
    ASSERT_TRUE(ReachStartMenu());
    Lose();
    TapButton(kLose, "MainButton");
    EXPECT_EQ(Model().State, GameState::LevelFailed);
    EXPECT_TRUE(Shown(kLose));
    // The win moved level 1 on to 2; the loss and the skip that did not happen leave it there.
    EXPECT_EQ(Model().Level, 2);
}

// ---------------------------------------------------------------------------------------------------
// Videos closed before the reward, on the house ads

class ClosedVideoTest : public EndScreensTest {
protected:
    // Set in the constructor, so it is in place before any test of this class boots the scene.
    ClosedVideoTest() { assets.ads = AdBackend::House; }
    // Presses the screen's video button once the house ad is ready, then closes the ad early.
    void CloseTheVideoOf(const std::string& screen) {
        // Looked up at the time of the call, as the provider has to exist in the booted scene:
        // call this after Start.
        auto* house = engine::FindObjectOfType<Kernel::Advertising::HouseAdProvider>();
        // The house ad is not ready straight away, so a tap made too early would find no video.
        // The wait is bounded, and the test stops here if the ad never becomes ready.
        ASSERT_TRUE(RunUntil([&] { return house->IsRewardedAvailable(); }, 5 * 60));
        TapButton(screen, "MainButton");
        ASSERT_EQ(house->NowShowing(), Kernel::Advertising::HouseAdProvider::Showing::Rewarded);
        // Closing early takes two presses, the close button and then its confirmation. The Step
        // after them lets the game act on the result before the caller looks.
        house->CloseRewarded_Clicked();
        house->ConfirmClose_Clicked();
        Step();
    }
};

TEST_F(ClosedVideoTest, TheExtraCoinsVideoClosedEarlyGoesOnWithoutPaying) {
    Defaults();
    // One win completes this item, so going on from the victory screen leads to the unlock screen
    // and not to a load.
    Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    Start();
    Win();
    CloseTheVideoOf(kVictory);
    // 40 is the win's own pay; a video watched to the end would have made it 80.
    EXPECT_EQ(Model().Money, 40);
    EXPECT_EQ(Model().State, GameState::ItemUnlocked) << "on to the item it unlocked";
}

TEST_F(ClosedVideoTest, TheClaimVideoClosedEarlyGoesOnAndTheSkinStaysUnowned) {
    Defaults();
    Models::ItemModel& skin = Item({.asset = "SkinStar", .unlockOrder = 1, .unlockAmount = 100});
    Start();
    Win();
    TapButton(kVictory, "DeclineButton");
    ASSERT_EQ(Model().State, GameState::ItemUnlocked);
    CloseTheVideoOf(kUnlock);
    EXPECT_FALSE(skin.IsPurchased);
    // The offer is over although nothing was claimed: closing the video moves on, as declining
    // would, and does not return to the unlock screen.
    EXPECT_NE(Model().State, GameState::ItemUnlocked);
}

TEST_F(ClosedVideoTest, TheReviveVideoClosedEarlyStaysOnTheLoseScreen) {
    Defaults();
    Start();
    Lose();
    CloseTheVideoOf(kLose);
    // Here a closed video leads nowhere, unlike on the other two screens: the level is not skipped
    // and the player can still choose.
    EXPECT_EQ(Model().State, GameState::LevelFailed);
    EXPECT_TRUE(Shown(kLose));
    EXPECT_EQ(Model().Level, 1);
    // Another try at the video still works, and so does a retry.
    CloseTheVideoOf(kLose);
    // The second round also shows that the house ads get another video ready after one was closed,
    // and that the button still responds.
    EXPECT_EQ(Model().State, GameState::LevelFailed);
    TapButton(kLose, "DeclineButton");
    EXPECT_NE(Model().State, GameState::LevelFailed);
}

} // namespace
