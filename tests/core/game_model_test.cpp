// The game model's operations: state changes, money, level and the save on each change worth keeping.
#include "core/game_model.h"

#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

using Models::GameModel;
using Models::GameState;

class GameModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.StateChangedEvent.Subscribe([this] { states.push_back(model.State); });
        model.MoneyChangedEvent.Subscribe([this](int v) { moneyEvents.push_back(v); });
        model.LevelMoneyChangedEvent.Subscribe([this](int v) { levelMoneyEvents.push_back(v); });
    }
    std::string SaveFile() const { return dir_.Read("GameModel.save"); }

    testing_support::TempDataDir dir_;
    GameModel model;
    std::vector<GameState> states;
    std::vector<int> moneyEvents, levelMoneyEvents;
};

TEST_F(GameModelTest, StartsUnknownAndResetKeepsBestScore) {
    EXPECT_EQ(model.State, GameState::Unknown);
    model.BestScore = 40;
    model.Money = 5;
    model.Level = 2;
    model.LevelMul = 3;
    model.Reset();
    EXPECT_EQ(model.BestScore, 40);
    EXPECT_EQ(model.Money, 0);
    EXPECT_EQ(model.Level, 0);
    EXPECT_EQ(model.LevelMul, 1);
    EXPECT_TRUE(states.empty()) << "Reset raises no event";
    EXPECT_EQ(model.DisplayLevel(), "1");
}

TEST_F(GameModelTest, StateOperationsTable) {
    struct Case {
        void (GameModel::*op)();
        GameState expected;
    };
    const Case cases[] = {
        {&GameModel::LoadLevel, GameState::Loading},
        {&GameModel::StartMenu, GameState::StartMenu},
        {&GameModel::BeginTutorialStep1, GameState::TutorialStep1Started},
        {&GameModel::BeginTutorialStep2, GameState::TutorialStep2Started},
        {&GameModel::FinishTutorialStep1, GameState::Game},
        {&GameModel::FinishTutorialStep2, GameState::Game},
        {&GameModel::FailTutorialStep1, GameState::Game},
        {&GameModel::FailTutorialStep2, GameState::Game},
        {&GameModel::StartAdvertisement, GameState::Advertisement},
        {&GameModel::Unlock, GameState::ItemUnlocked},
        {&GameModel::Shop, GameState::Shop},
    };
    for (const Case& c : cases) {
        states.clear();
        (model.*c.op)();
        EXPECT_EQ(model.State, c.expected) << Models::GameStateName(c.expected);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0], c.expected);
    }
}

TEST_F(GameModelTest, EnteringAPhaseResetsTheAttempt) {
    model.BeginGame(0);
    model.AddScore(5);
    model.AddLevelMoney(3);
    model.SetProgress(0.5f);
    model.LoadLevel();
    EXPECT_EQ(model.Score, 0);
    EXPECT_EQ(model.LevelMoney, 0);
    EXPECT_EQ(model.Progress, 0.f);
}

TEST_F(GameModelTest, WinPaysLevelMoneyRaisesLevelAndSaves) {
    model.BeginGame(0);
    for (int i = 0; i < 7; ++i)
        model.AddLevelMoney(1);
    model.AddLevelMoney(10); // what the controller adds before finishing
    levelMoneyEvents.clear();
    model.FinishLevel(true, 1);
    EXPECT_EQ(model.State, GameState::LevelCompleted);
    EXPECT_EQ(model.Level, 1);
    EXPECT_EQ(model.Money, 17);
    EXPECT_EQ(model.LevelMul, 1);
    EXPECT_EQ(moneyEvents, std::vector<int>{17});
    EXPECT_EQ(SaveFile(), R"({"Level":1,"Money":17})");
}

TEST_F(GameModelTest, OnlyTheFirstEndingCounts) {
    model.BeginGame(0);
    model.FinishLevel(false, 1);
    EXPECT_EQ(model.State, GameState::LevelFailed);
    states.clear();
    model.FinishLevel(true, 1);
    EXPECT_EQ(model.State, GameState::LevelFailed);
    EXPECT_EQ(model.Level, 0);
    EXPECT_EQ(model.Money, 0);
    EXPECT_TRUE(states.empty());
}

TEST_F(GameModelTest, HighScoreNeedsAStrictlyBetterScore) {
    int highScores = 0;
    model.HighScoreReachedEvent.Subscribe([&] { ++highScores; });
    model.BestScore = 5;
    model.BeginGame(0);
    model.AddScore(5);
    model.FinishLevel(true, 1);
    EXPECT_EQ(highScores, 0);
    EXPECT_EQ(model.BestScore, 5);
    model.BeginGame(0);
    model.AddScore(6);
    model.FinishLevel(true, 1);
    EXPECT_EQ(highScores, 1);
    EXPECT_EQ(model.BestScore, 6);
}

TEST_F(GameModelTest, MoneyNeverGoesBelowZeroAndEventsCarryTheAmount) {
    model.AddMoney(300);
    model.RemoveMoney(500);
    EXPECT_EQ(model.Money, 0);
    EXPECT_EQ(moneyEvents, (std::vector<int>{300, 500}));
    EXPECT_EQ(SaveFile(), "{}");
}

TEST_F(GameModelTest, ScoreOutsideGameOnlyRaisesTheEvent) {
    std::vector<int> scoreEvents;
    model.ScoreChangedEvent.Subscribe([&](int v) { scoreEvents.push_back(v); });
    model.StartMenu();
    scoreEvents.clear();
    model.AddScore(4);
    EXPECT_EQ(model.Score, 0);
    EXPECT_EQ(scoreEvents, std::vector<int>{4});
}

TEST_F(GameModelTest, ProgressIsClamped) {
    model.SetProgress(1.7f);
    EXPECT_EQ(model.GetProgress(), 1.f);
    model.SetProgress(-2.f);
    EXPECT_EQ(model.GetProgress(), 0.f);
}

TEST_F(GameModelTest, TransferLevelMoneyMovesItAndAlwaysSaves) {
    model.TransferLevelMoney();
    EXPECT_TRUE(moneyEvents.empty());
    EXPECT_EQ(SaveFile(), "{}");
    model.AddLevelMoney(12);
    levelMoneyEvents.clear();
    model.TransferLevelMoney();
    EXPECT_EQ(model.LevelMoney, 0);
    EXPECT_EQ(model.Money, 12);
    EXPECT_EQ(levelMoneyEvents, std::vector<int>{0});
    EXPECT_EQ(moneyEvents, std::vector<int>{12});
    EXPECT_EQ(SaveFile(), R"({"Money":12})");
}

} // namespace
