// Which screen shows in which game state, driven through the controller and the model as the game
// drives them.
#include "core/game_model.h"
#include "tests/views/views_fixture.h"
#include "views/coin_counter_view.h"
#include "views/hyper_progress_bar.h"
#include "views/loading_view.h"
#include "views/start_view.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using Controllers::GameController;
using Models::GameModel;
using Models::GameState;

// Checks four screens against a table of game states. Each row names a level, a step that leads
// from the start menu to a state, and which screens must then be visible. The one parameterised
// test builds all four screens on one canvas, reaches the start menu, runs the row's step and
// compares. No frame passes between the step and the checks, so screens must switch within the
// state change itself.
struct Row {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // that GoogleTest accepts there.
    const char* name;
    int level; // the level played
    // Runs when the start menu has been reached; an empty function therefore tests the start menu
    // itself.
    std::function<void(GameController&, GameModel&)> enter;
    GameState state;
    // The expected visibility, in the order in which the table's four flags are written.
    bool loading, start, coins, progress;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Most rows go through the controller; the tutorial and advertisement rows call the model
// directly. The start menu appears with level 0 and level 1 because the start screen stays hidden
// on the first level.
const Row kRows[] = {
    {"Loading", 1, [](GameController& c, GameModel&) { c.LoadGame(); }, GameState::Loading, true, false,
     false, false},
    {"StartMenuOfTheFirstLevel", 0, [](GameController&, GameModel&) {}, GameState::StartMenu, false, false,
     false, false},
    {"StartMenuOfALaterLevel", 1, [](GameController&, GameModel&) {}, GameState::StartMenu, false, true,
     false, false},
    {"Game", 1, [](GameController& c, GameModel&) { c.BeginGame(); }, GameState::Game, false, false, true,
     true},
    {"LevelCompleted", 1,
     [](GameController& c, GameModel&) {
         // The level is begun first, so the game screens are showing and have to be hidden again
         // by the result.
         c.BeginGame();
         c.FinishLevel(true, 1);
     },
     GameState::LevelCompleted, false, false, false, false},
    {"LevelFailed", 1,
     [](GameController& c, GameModel&) {
         c.BeginGame();
         c.FinishLevel(false, 1);
     },
     GameState::LevelFailed, false, false, false, false},
    {"ItemUnlocked", 1, [](GameController& c, GameModel&) { c.ItemUnlocked(); }, GameState::ItemUnlocked,
     false, false, false, false},
    {"Shop", 1, [](GameController& c, GameModel&) { c.Shop(); }, GameState::Shop, false, false, true, false},
    {"BackFromTheShop", 1,
     [](GameController& c, GameModel&) {
         // Goes through the shop and back, so the coin counter must disappear and the start screen
         // return.
         c.Shop();
         c.StartMenu();
     },
     GameState::StartMenu, false, true, false, false},
    {"TutorialStep1", 0, [](GameController&, GameModel& m) { m.BeginTutorialStep1(); },
     GameState::TutorialStep1Started, false, false, false, false},
    {"TutorialStep2", 0, [](GameController&, GameModel& m) { m.BeginTutorialStep2(); },
     GameState::TutorialStep2Started, false, false, false, false},
    {"AfterATutorialStep", 0,
     [](GameController&, GameModel& m) {
         // Finishing the step leads into the game, so the coins and the progress bar appear
         // without a BeginGame call.
         m.BeginTutorialStep1();
         m.FinishTutorialStep1();
     },
     GameState::Game, false, false, true, true},
    {"Advertisement", 1, [](GameController&, GameModel& m) { m.StartAdvertisement(); },
     GameState::Advertisement, false, false, false, false},
};

class ShowHideTable : public views_testing::ViewsFixture, public ::testing::WithParamInterface<Row> {
protected:
    void BuildScreens(int level) {
        // All four live in one scene and hear the same state changes, so a screen that reacts to
        // another's state shows up.
        Build(level, [this] {
            loading = AddView<Views::LoadingView>("LoadingView");
            start = AddView<Views::StartView>("StartView");
            coins = AddView<Views::CoinCounterView>("CoinCounterView");
            progress = AddView<Views::HyperProgressBar>("HyperProgressBar");
        });
    }

    Views::LoadingView* loading = nullptr;
    Views::StartView* start = nullptr;
    Views::CoinCounterView* coins = nullptr;
    Views::HyperProgressBar* progress = nullptr;
};

TEST_P(ShowHideTable, EachScreenShowsInItsOwnStatesOnly) {
    const Row& row = GetParam();
    BuildScreens(row.level);
    ASSERT_TRUE(ReachStartMenu());
    row.enter(*controller, Model());
    // Stops here if the step led to another state, as the flags below would then be compared with
    // the wrong row.
    ASSERT_EQ(Model().State, row.state);
    EXPECT_EQ(loading->IsVisible(), row.loading);
    EXPECT_EQ(start->IsVisible(), row.start);
    EXPECT_EQ(coins->IsVisible(), row.coins);
    EXPECT_EQ(progress->IsVisible(), row.progress);
}

// Makes one test for each row, named after it.
INSTANTIATE_TEST_SUITE_P(States, ShowHideTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

} // namespace
