// The flow spine: the boot scene's controller loads the saved level and moves the model through its
// states; the input queries honour the lock.
#include "core/game_controller.h"

#include "content/game_assets.h"
#include "content/scene_list.h"
#include "core/game_score.h"
#include "core/hyper_loader.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "kernel/advertising/rewarded.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"

#include <gtest/gtest.h>

namespace {

using Controllers::GameController;
using Models::GameState;

// Drives the real controller, loader and model through whole levels, with save files in a
// temporary folder. The constructor registers the scenes and listens for state changes, so a test
// can write a save or alter the assets before Boot loads the boot scene. ReachStartMenu then runs
// frames until the level is in, while states and loads record the order of events for the tests to
// compare.
class GameControllerTest : protected testing_support::GameData, public testing_support::EngineFixture {
protected:
    GameControllerTest() {
        // Entries get ix 1 to 4. The first stays out of the cycle, leaving ix 2, 3 and 4 for
        // levels past the fourth: level 5 gives 5 mod 3 = 2, the third of them, hence ix 4.
        for (int i = 0; i < 4; ++i) {
            Kernel::SceneWrapper entry;
            entry.ix = i + 1;
            entry.order = i;
            entry.cycle = i > 0;
            assets.levels.push_back(entry);
        }
        Content::RegisterScenes(Engine().Scenes().Registry(), assets);
        assets.gameModel.StateChangedEvent.Subscribe([this] { states.push_back(assets.gameModel.State); });
    }
    // The controller and loader come with the boot scene, so they can be looked up only after
    // LoadScene. The level itself loads in later frames, which leaves time to subscribe before the
    // first LevelLoadedEvent.
    void Boot() {
        Engine().Scenes().LoadScene(Content::kBootScene);
        controller = engine::FindObjectOfType<GameController>();
        loader = engine::FindObjectOfType<Kernel::HyperLoader>();
        loader->LevelLoadedEvent.Subscribe([this](int level, int ix) { loads.emplace_back(level, ix); });
    }
    bool ReachStartMenu() {
        // The result tells whether StartMenu was reached; callers assert it, because their later
        // steps need a loaded level.
        return RunUntil([this] { return assets.gameModel.State == GameState::StartMenu; }, 60);
    }

    GameController* controller = nullptr;
    Kernel::HyperLoader* loader = nullptr;
    std::vector<GameState> states;
    std::vector<std::pair<int, int>> loads;
};

TEST_F(GameControllerTest, FirstLaunchGoesFromUnknownThroughLoadingToTheStartMenu) {
    Boot();
    EXPECT_EQ(assets.gameModel.State, GameState::Unknown);
    EXPECT_EQ(controller->LevelLoader, loader);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Loading, GameState::StartMenu}));
    // Each pair is the level index, counted from 0, and the ix of its entry, counted from 1.
    EXPECT_EQ(loads, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(assets.gameModel.Level, 0);
    EXPECT_EQ(assets.gameModel.Money, 0);
    // Steering is locked on the first level; the saved level 5 in the next test finds it unlocked.
    EXPECT_TRUE(controller->LockSteer());
    EXPECT_EQ(assets.gameModel.DisplayLevel(), "1");
}

TEST_F(GameControllerTest, TheSavedLevelIsTheOneLoaded) {
    dir.Write("GameModel.save", R"({"Level":5,"Money":250})");
    Boot();
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(loads, (std::vector<std::pair<int, int>>{{5, 4}}))
        << "past the first pass, index 5 is cycle entry 5 mod 3";
    EXPECT_EQ(assets.gameModel.Money, 250);
    EXPECT_FALSE(controller->LockSteer());
}

TEST_F(GameControllerTest, StartLevelOverrideWinsOverTheSave) {
    dir.Write("GameModel.save", R"({"Level":2})");
    assets.startLevel = 1;
    Boot();
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(loads.front().first, 1);
}

TEST_F(GameControllerTest, LoadGameWhileLoadingIsIgnored) {
    Boot();
    // One frame starts the first load, so the LoadGame below arrives in the middle of it.
    Step();
    ASSERT_EQ(assets.gameModel.State, GameState::Loading);
    controller->LoadGame();
    ASSERT_TRUE(ReachStartMenu());
    // The extra frames give a wrongly started second load time to finish and be counted.
    Step(10);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(GameControllerTest, WinLossAndTheWaysBackToLoading) {
    Boot();
    ASSERT_TRUE(ReachStartMenu());
    // A level ending may pass "an interstitial may be shown"; the game shows none between levels.
    int interstitials = 0;
    engine::FindObjectOfType<Kernel::Advertising::Rewarded>()->InterstitialShownEvent.Subscribe(
        [&] { ++interstitials; });
    {
        controller->BeginGame();
        for (int coin = 0; coin < 7; ++coin)
            assets.gameModel.AddLevelMoney(1);
        // The controller adds 10 to the seven coins before the model pays out, so 7 + 10 = 17 at
        // multiplier 1.
        controller->FinishLevel(true, 1);
        EXPECT_EQ(assets.gameModel.State, GameState::LevelCompleted);
        EXPECT_EQ(assets.gameModel.Money, 17);
        EXPECT_EQ(assets.gameModel.Level, 1);
        // The reward pays the level's 17 once more, 17 + 17 = 34, and saves it without raising the
        // level again.
        controller->EndLevelReward();
        EXPECT_EQ(assets.gameModel.Money, 34);
        EXPECT_EQ(dir.Read("GameModel.save"), R"({"Level":1,"Money":34})");
    }
    // The win already raised the level to 1, so NextLevel only has to load it; raising it here too
    // would skip a level.
    controller->NextLevel(true);
    EXPECT_EQ(assets.gameModel.State, GameState::Loading);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(loads.back().first, 1);

    controller->BeginGame();
    controller->FinishLevel(false, 1);
    EXPECT_EQ(assets.gameModel.State, GameState::LevelFailed);
    controller->RestartLevel(true);
    EXPECT_EQ(assets.gameModel.State, GameState::Loading);
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(loads.back().first, 1) << "a restart plays the same level";
    EXPECT_EQ(interstitials, 0);

    controller->BeginGame();
    controller->FinishLevel(false, 1);
    // Unlike RestartLevel, Revive raises the level, from 1 to 2, before loading, and the new level
    // is saved with the money unchanged.
    controller->Revive();
    ASSERT_TRUE(ReachStartMenu());
    EXPECT_EQ(loads.back().first, 2) << "revive skips the failed level";
    EXPECT_EQ(dir.Read("GameModel.save"), R"({"Level":2,"Money":34})");

    controller->Shop();
    EXPECT_EQ(assets.gameModel.State, GameState::Shop);
    controller->StartMenu();
    EXPECT_EQ(assets.gameModel.State, GameState::StartMenu);
    controller->ItemUnlocked();
    EXPECT_EQ(assets.gameModel.State, GameState::ItemUnlocked);
}

TEST_F(GameControllerTest, InputQueriesReportNothingWhileLocked) {
    Boot();
    struct Case {
        bool locked;
        bool down, held, up;
    };
    // Each pass plays a press, a hold and a release over three frames. The locked case comes last
    // so that the lock is still set for the BeginGame check after the loop.
    for (const Case c : {Case{false, true, true, false}, Case{true, false, false, false}}) {
        GameController::INPUT_LOCK = c.locked;
        Finger().PointerDown({10, 10});
        Step();
        EXPECT_EQ(GameController::InputDown(false), c.down) << "locked " << c.locked;
        EXPECT_EQ(GameController::InputDown(true), c.held) << "locked " << c.locked;
        Step();
        EXPECT_FALSE(GameController::InputDown(false)) << "down lasts one frame";
        EXPECT_EQ(GameController::InputDown(true), !c.locked);
        Finger().PointerUp();
        Step();
        EXPECT_EQ(GameController::InputUp(), !c.locked);
    }
    controller->BeginGame();
    EXPECT_FALSE(GameController::INPUT_LOCK) << "beginning a game clears the lock";
}

TEST_F(GameControllerTest, ASavedLevelOutsideItsRangeStartsTheFirstLevelWithAWarning) {
    // The sink is in place before Boot so that it catches the warning given while the save loads.
    engine::CaptureLogSink log;
    dir.Write("GameModel.save", R"({"Level":-1,"Money":40})");
    Boot();
    ASSERT_TRUE(ReachStartMenu()) << "the flow is never stranded on the loading screen";
    EXPECT_EQ(loads, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(assets.gameModel.Level, 0);
    EXPECT_EQ(assets.gameModel.Money, 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("GameModel.save: member Level holds -1"));
    // The bad level is replaced by 0 before the level is looked up, so the lookup has nothing to
    // complain about.
    EXPECT_FALSE(log.Contains("catalogue"));
}

TEST_F(GameControllerTest, ToggleSteerBackFlipsTheTuningSwitch) {
    Boot();
    EXPECT_TRUE(assets.globals.steerBack);
    controller->ToggleSteerBack();
    EXPECT_FALSE(assets.globals.steerBack);
}

} // namespace

namespace {

TEST_F(GameControllerTest, GameScoreShowsTheModelsScore) {
    Boot();
    engine::GameObject* label = engine::GameObject::Create("Score");
    auto* text = label->AddComponent<engine::ui::Text>();
    label->AddComponent<Controllers::GameScore>();
    ASSERT_TRUE(ReachStartMenu());
    // AddScore leaves the score alone in the start menu, so the game must begin before the 42 can
    // count.
    controller->BeginGame();
    assets.gameModel.AddScore(42);
    Step();
    EXPECT_EQ(text->text, "42");
}

} // namespace
