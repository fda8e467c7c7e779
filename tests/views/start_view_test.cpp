// The start screen: only from the second level on, a shop button only when there is a shop to open, and
// the tap panel that begins the level.
#include "core/game_model.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/views/views_fixture.h"
#include "views/start_screen_panel.h"
#include "views/start_view.h"

#include <gtest/gtest.h>

namespace {

using Models::GameState;

// Puts a start screen with a full-size tap panel, a shop button and a level label into a real game
// and follows it through the start menu. The level passed to BuildStart counts from zero, so 1 is
// the second level. Whether a shop screen is attached decides if the button shows and if its
// handler opens the shop. Every test builds first and then waits for the start menu, where the
// screen decides what to show.
class StartViewTest : public views_testing::ViewsFixture {
protected:
    void BuildStart(int level, bool withShopScreen = false) {
        Build(level, [this, withShopScreen] {
            view = AddView<Views::StartView>("StartView");
            RectTransform* root = ViewRoot(*view);
            RectTransform* panel = AddRect("TapPanel", root, {1080, 1920});
            Add<engine::ui::Image>(panel);
            Add<Views::StartScreenPanel>(panel);
            // Anchored in the corner, the button covers 0 to 200 reference units each way, clear
            // of the panel's middle.
            RectTransform* shop = AddRect("ShopButton", root, {200, 200}, {0, 0}, {100, 100});
            Add<engine::ui::Image>(shop);
            view->ShopButton = Add<engine::ui::Button>(shop);
            view->LevelText = Add<engine::ui::Text>(AddRect("Level", root));
            // Left unset otherwise, which is how the start screen knows that there is no shop to
            // open.
            if (withShopScreen) view->ShopScreen = AddView<Views::HyperView>("ShopScreen");
        });
    }

    Views::StartView* view = nullptr;
};

TEST_F(StartViewTest, HiddenOnTheStartMenuOfTheFirstLevel) {
    BuildStart(0);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(StartViewTest, ShownFromTheSecondLevelWithItsShopButtonHidden) {
    BuildStart(1);
    // The button starts out active, so finding it hidden later is the screen's own doing.
    ASSERT_TRUE(view->ShopButton->gameObject().ActiveSelf());
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(view->ShopButton->gameObject().ActiveSelf());
    EXPECT_EQ(view->LevelText->text, "LEVEL 2");
}

TEST_F(StartViewTest, TheLevelNumberIsWrittenAgainEachTimeItShows) {
    BuildStart(1);
    ASSERT_TRUE(ReachStartMenu());
    controller->BeginGame();
    controller->FinishLevel(true, 1);
    // Loads the next level, so the start menu has to be reached a second time before the label is
    // read.
    controller->NextLevel(false);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(view->LevelText->text, "LEVEL 3");
}

// Until the shop has a screen, a press on the way into it would leave the player with nothing on screen
// and no way back.
class ShopButtonTest : public StartViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopButtonTest, ShowsAndOpensTheShopOnlyWhenThereIsAShopScreen) {
    const bool withShopScreen = GetParam();
    BuildStart(1, withShopScreen);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(view->ShopButton->gameObject().ActiveSelf(), withShopScreen);
    // Calls the handler directly, even when the button is hidden, so the handler itself must
    // refuse to enter the shop without a screen.
    view->ShopButton_Clicked();
    EXPECT_EQ(Model().State, withShopScreen ? GameState::Shop : GameState::StartMenu);
    EXPECT_EQ(view->IsVisible(), !withShopScreen);
}

INSTANTIATE_TEST_SUITE_P(ShopScreen, ShopButtonTest, ::testing::Bool());

TEST_F(StartViewTest, APressOnThePanelBeginsTheLevelAndReleasesTheInput) {
    BuildStart(1);
    ASSERT_TRUE(ReachStartMenu());
    // The lock is static and outlives any one controller, so the test sets it itself to see the
    // press release it.
    Controllers::GameController::INPUT_LOCK = true;
    // Half the reference size makes this the point (540, 1200), on the panel and far from the shop
    // button. There is no PointerUp: the press alone begins the level.
    Finger().PointerDown({270, 600});
    Step();
    EXPECT_EQ(Model().State, GameState::Game);
    EXPECT_FALSE(Controllers::GameController::INPUT_LOCK);
    EXPECT_FALSE(view->IsVisible());
}

} // namespace
