// The boot scene's interface as the player meets it: loading, the start screen, the tap that begins
// the level, the shop button, the HUD and the endurance display.
#include "content/boot_ui.h"

#include "core/game_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/endurance_global_object.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "views/coin_counter_view.h"
#include "views/hyper_progress_bar.h"
#include "views/hyper_ui.h"
#include "views/loading_view.h"
#include "views/start_view.h"
#include "world/level_progress_tracker.h"

#include <gtest/gtest.h>

namespace {

using Models::GameState;

class BootUiTest : public boot_ui_testing::BootUiFixture<testing_support::EngineFixture> {
protected:
    // ActiveInHierarchy looks at the parents too, so an object whose own switch is on still counts
    // as not shown under a parent that is off. Being drawn over by something else makes no
    // difference to it.
    bool Shown(const char* path) { return Part(path).ActiveInHierarchy(); }
    // The object at `path` has to carry the Text itself. The string comes back raw, markup
    // included, which is why the loading title is compared with its `<b>` tags.
    std::string TextOf(const char* path) { return Part(path).GetComponent<engine::ui::Text>()->text; }
};

TEST_F(BootUiTest, TheLoadingScreenCoversTheFirstLoad) {
    Boot(1);
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->GetComponent<Views::HyperUI>(), nullptr);
    // One frame after Boot the state must already be Loading; ReachStartMenu below then runs on
    // until it turns to StartMenu.
    Step();
    ASSERT_EQ(Model().State, GameState::Loading);
    EXPECT_TRUE(Shown("LoadingView/LoadingScreen"));
    EXPECT_EQ(TextOf("LoadingView/LoadingScreen/Title/Text"), "<b>Ride Hop</b>");
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_FALSE(Shown("LoadingView/LoadingScreen"));
}

TEST_F(BootUiTest, TheStartScreenNamesTheLevelAndATapOnItBeginsTheLevel) {
    // The start level counts from zero and the label from one, so 4 reads "LEVEL 5". The fixture
    // lists two level scenes, both marked to cycle, so this level also lies past the end of that
    // list.
    Boot(4);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_TRUE(Shown("SafeArea/StartView/StartScreen"));
    EXPECT_EQ(TextOf("SafeArea/StartView/StartScreen/LevelLabel/Level/Text"), "LEVEL 5");
    EXPECT_TRUE(Shown("SafeArea/StartView/StartScreen/ShopButton")) << "the way into the shop";
    EXPECT_FALSE(Shown("SafeArea/CoinCounterView/CoinCounter"));
    EXPECT_FALSE(Shown("SafeArea/HyperProgressBar/LevelProgress"));

    // Tap runs one frame after the press and one after the release, so the state has had two
    // frames to change when it is read.
    Tap("SafeArea/StartView/StartScreen/TapHint");
    EXPECT_EQ(Model().State, GameState::Game);
    EXPECT_FALSE(Shown("SafeArea/StartView/StartScreen"));
    EXPECT_TRUE(Shown("SafeArea/CoinCounterView/CoinCounter"));
    EXPECT_TRUE(Shown("SafeArea/HyperProgressBar/LevelProgress"));
    EXPECT_EQ(TextOf("SafeArea/HyperProgressBar/LevelProgress/CurrentLevel/Number/Text"), "5");
    EXPECT_EQ(TextOf("SafeArea/HyperProgressBar/LevelProgress/NextLevel/Number/Text"), "6");
}

TEST_F(BootUiTest, TheShopButtonOpensTheShopInsteadOfBeginning) {
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    ASSERT_TRUE(Shown("SafeArea/StartView/StartScreen/ShopButton"));
    // The button lies on the start screen, where a tap begins the level. Shop and not Game as the
    // state shows that the press was not also taken as that tap.
    Tap("SafeArea/StartView/StartScreen/ShopButton");
    EXPECT_EQ(Model().State, GameState::Shop);
    EXPECT_TRUE(Shown("ShopView/ShopScreen"));
    EXPECT_TRUE(Shown("SafeArea/CoinCounterView/CoinCounter"));
}

TEST_F(BootUiTest, TheFirstLevelStartsFromTheTutorialWithoutAStartScreen) {
    // The state still passes through StartMenu on level 0 and only the screen stays away, so
    // ReachStartMenu works here as it does for the other levels.
    Boot(0);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_FALSE(Shown("SafeArea/StartView/StartScreen"));
    EXPECT_EQ(engine::Engine::Current().Time().timeScale, 0) << "the lesson holds the level still";
    // Only the press is sent, with no release: the game has to begin on the finger going down, and
    // while timeScale is 0.
    Finger().PointerDown({270, 480});
    Step(2);
    EXPECT_EQ(Model().State, GameState::Game) << "the first touch starts the game";
}

TEST_F(BootUiTest, TheHudFollowsCoinsAndProgress) {
    // Written before Boot so that the game finds it on loading. The 1200 saved and the 3 added
    // below make 1203, shown with a thousands separator.
    dir.Write("GameModel.save", R"({"Money":1200})");
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    controller->BeginGame();
    // The level's own tracker would set the progress from the rider's way; here the test sets it.
    engine::FindObjectOfType<World::LevelProgressTracker>()->SetEnabled(false);
    // No frame runs between this call and the check of the text, so the counter has to change
    // within the call itself.
    Model().AddLevelMoney(3);
    EXPECT_EQ(TextOf("SafeArea/CoinCounterView/CoinCounter/CoinText/Text"), "1,203");
    Step(); // the shadow copies the text before the canvas is drawn
    EXPECT_EQ(TextOf("SafeArea/CoinCounterView/CoinCounter/CoinText/Shadow"), "1,203");
    // The bar gets half a second before its fill is compared, unlike the coin text, which is read
    // at once.
    Model().SetProgress(0.25f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(
        Part("SafeArea/HyperProgressBar/LevelProgress/BarFill").GetComponent<engine::ui::Image>()->fillAmount,
        0.25f);
}

TEST_F(BootUiTest, TheEnduranceBarAndWarningFollowTheRide) {
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    auto* endurance = engine::FindObjectOfType<Gameplay::EnduranceGlobalObject>();
    ASSERT_NE(endurance, nullptr);
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceBar"));
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceWarning"));

    // From here on no frame is run: each setter has to bring the display up to date before it
    // returns. The fill is time left over total time, so 3 of 4 gives 0.75.
    endurance->SetTotalTime(4);
    endurance->SetActive(true);
    EXPECT_TRUE(Shown("SafeArea/EnduranceHud/EnduranceBar"));
    endurance->SetTimeLeft(3);
    EXPECT_FLOAT_EQ(
        Part("SafeArea/EnduranceHud/EnduranceBar/Fill").GetComponent<engine::ui::Image>()->fillAmount, 0.75f);
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceWarning"));
    endurance->SetTimeLeft(2.0f); // inside the warning window, in a shown phase
    EXPECT_TRUE(Shown("SafeArea/EnduranceHud/EnduranceWarning"));
    // The warning goes from shown to hidden between 2.0 and 1.7 with no frame in between, so its
    // blinking follows the time left and not a clock of its own.
    endurance->SetTimeLeft(1.7f); // a hidden phase
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceWarning"));

    endurance->SetActive(false);
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceBar"));
    EXPECT_FALSE(Shown("SafeArea/EnduranceHud/EnduranceWarning"));
}

TEST_F(BootUiTest, HideAllViewsClearsTheScreen) {
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    // The start screen is up at this point and the loading screen has already gone, so the first
    // check sees a change and the second sees that nothing came back.
    ui->GetComponent<Views::HyperUI>()->HideAllViews();
    EXPECT_FALSE(Shown("SafeArea/StartView/StartScreen"));
    EXPECT_FALSE(Shown("LoadingView/LoadingScreen"));
}

} // namespace
