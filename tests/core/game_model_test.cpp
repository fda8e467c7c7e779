// The game model's operations: state changes, money, level and the save on each change worth keeping.
#include "core/game_model.h"

#include "core/save_me_ex.h"
#include "core/save_writer.h"
#include "engine/core/log.h"
#include "tests/support/temp_data_dir.h"

#include <condition_variable>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <thread>

namespace {

using Models::GameModel;
using Models::GameState;

// Exercises the model alone, without scenes or a controller, and checks three results of each
// operation: the fields, the events raised and the save file. The listeners set up in SetUp append
// to lists, which tests clear after their preparation so that only the operation under test is
// seen. Later tests cover the limits of the numbers, the repair of bad saves, and the writing of
// saves on another thread.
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
    // The fields are set directly, not through operations, so an entry in states could only come
    // from Reset.
    model.Money = 5;
    model.Level = 2;
    model.LevelMul = 3;
    model.Reset();
    EXPECT_EQ(model.BestScore, 40);
    EXPECT_EQ(model.Money, 0);
    EXPECT_EQ(model.Level, 0);
    EXPECT_EQ(model.LevelMul, 1);
    EXPECT_TRUE(states.empty()) << "Reset raises no event";
    // Levels count from 0 inside the model and from 1 on display.
    EXPECT_EQ(model.DisplayLevel(), "1");
}

// One model runs through all rows, so each operation starts in the state the row before left;
// FinishTutorialStep1, for one, is called from TutorialStep2Started. The four rows ending in Game
// also show that setting the same state again still raises the event.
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
    // The win pays level money times the multiplier, 17 * 1, and raises the level from 0 to 1.
    model.FinishLevel(true, 1);
    EXPECT_EQ(model.State, GameState::LevelCompleted);
    EXPECT_EQ(model.Level, 1);
    EXPECT_EQ(model.Money, 17);
    EXPECT_EQ(model.LevelMul, 1);
    EXPECT_EQ(moneyEvents, std::vector<int>{17});
    // BestScore is still 0 and is not written: the save leaves out members at their default, so an
    // untouched model saves as {}.
    EXPECT_EQ(SaveFile(), R"({"Level":1,"Money":17})");
}

TEST_F(GameModelTest, OnlyTheFirstEndingCounts) {
    model.BeginGame(0);
    model.FinishLevel(false, 1);
    EXPECT_EQ(model.State, GameState::LevelFailed);
    states.clear();
    // Even a win after a loss changes nothing, so an ending reported twice cannot pay twice.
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
    // The new attempt starts from score 0: the 6 points below give a best score of 6, not 5 + 6 =
    // 11.
    model.BeginGame(0);
    model.AddScore(6);
    model.FinishLevel(true, 1);
    EXPECT_EQ(highScores, 1);
    EXPECT_EQ(model.BestScore, 6);
}

TEST_F(GameModelTest, MoneyNeverGoesBelowZeroAndEventsCarryTheAmount) {
    model.AddMoney(300);
    // Only 300 can be taken, yet the event carries the 500 asked for. Listeners that need the
    // balance must read Money.
    model.RemoveMoney(500);
    EXPECT_EQ(model.Money, 0);
    EXPECT_EQ(moneyEvents, (std::vector<int>{300, 500}));
    EXPECT_EQ(SaveFile(), "{}");
}

TEST_F(GameModelTest, ScoreOutsideGameOnlyRaisesTheEvent) {
    std::vector<int> scoreEvents;
    model.ScoreChangedEvent.Subscribe([&](int v) { scoreEvents.push_back(v); });
    model.StartMenu();
    // Drops whatever entering the menu may have raised, so the list holds just the event from
    // AddScore.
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
    // With nothing to move no money event is raised, but the save file is still written.
    model.TransferLevelMoney();
    EXPECT_TRUE(moneyEvents.empty());
    EXPECT_EQ(SaveFile(), "{}");
    model.AddLevelMoney(12);
    levelMoneyEvents.clear();
    model.TransferLevelMoney();
    EXPECT_EQ(model.LevelMoney, 0);
    EXPECT_EQ(model.Money, 12);
    // The level money event carries the new value, 0, while the money event carries the 12 moved.
    EXPECT_EQ(levelMoneyEvents, std::vector<int>{0});
    EXPECT_EQ(moneyEvents, std::vector<int>{12});
    EXPECT_EQ(SaveFile(), R"({"Money":12})");
}

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Money and level counters stop at their ends instead of wrapping.
TEST_F(GameModelTest, MoneyAndLevelArithmeticSaturates) {
    struct Case {
        const char* what;
        std::function<void(GameModel&)> act;
        int32_t money, levelMoney, level;
    };
    const Case cases[] = {
        {"a win at the money limit",
         [](GameModel& m) {
             m.Money = kIntMax;
             m.BeginGame(0);
             // The 17 is still in LevelMoney after the win, as the expected row shows: a win pays
             // it out without clearing it, whereas TransferLevelMoney empties it.
             m.AddLevelMoney(17);
             m.FinishLevel(true, 1);
         },
         kIntMax, 17, 1},
        {"a win with a huge multiplier",
         [](GameModel& m) {
             m.Money = 5;
             m.BeginGame(0);
             m.AddLevelMoney(1000);
             // The product of 1000 and the multiplier is far beyond 32 bits, so it must be limited
             // before or while it is added to the 5.
             m.FinishLevel(true, kIntMax);
         },
         kIntMax, 1000, 1},
        {"coins past the limit",
         [](GameModel& m) {
             // No game has begun here: unlike AddScore, AddLevelMoney counts in any state tried by
             // these tests.
             m.AddLevelMoney(kIntMax);
             m.AddLevelMoney(1);
         },
         0, kIntMax, 0},
        {"a transfer past the limit",
         [](GameModel& m) {
             m.Money = kIntMax - 1;
             m.AddLevelMoney(10);
             // Money has room for 1 of the 10 coins. The other 9 are lost, since LevelMoney still
             // goes to 0.
             m.TransferLevelMoney();
         },
         kIntMax, 0, 0},
        {"taking a negative amount",
         [](GameModel& m) {
             m.Money = 10;
             // The smallest int32_t has no positive counterpart, so negating it in 32 bits would
             // overflow. The true result, 10 + 2147483648, is past the limit and stops there.
             m.RemoveMoney(std::numeric_limits<int32_t>::min());
         },
         kIntMax, 0, 0},
        {"adding a negative amount",
         [](GameModel& m) {
             m.Money = 10;
             // 10 - 20 would be -10, so AddMoney keeps the same floor of 0 as RemoveMoney.
             m.AddMoney(-20);
         },
         0, 0, 0},
        {"the last level",
         [](GameModel& m) {
             m.Level = GameModel::kMaxLevel;
             m.IncreaseLevel();
         },
         0, 0, GameModel::kMaxLevel},
    };
    for (const Case& c : cases) {
        GameModel m;
        c.act(m);
        EXPECT_EQ(m.Money, c.money) << c.what;
        EXPECT_EQ(m.LevelMoney, c.levelMoney) << c.what;
        EXPECT_EQ(m.Level, c.level) << c.what;
    }
    GameModel top;
    top.Money = kIntMax;
    top.LevelMoney = kIntMax;
    // The total of Money and LevelMoney is limited as well, not just each field.
    EXPECT_EQ(top.TotalMoney(), kIntMax) << "what the coin counter shows";
    // kMaxLevel is 2147483646, one below the int32_t limit, because the displayed level is one
    // higher and must still fit.
    top.Level = GameModel::kMaxLevel;
    EXPECT_EQ(top.DisplayLevel(), std::to_string(kIntMax));
}

// Every saved member has its range; a value outside it is reset with a warning naming the file and
// the member, and the other members still load.
TEST_F(GameModelTest, SavedValuesOutsideTheirRangesAreReset) {
    struct Case {
        const char* file;
        int32_t level, money, bestScore;
        const char* member; // the one warned about, if any
    };
    // Level 2147483647 is refused, being one past kMaxLevel, while the same number is valid for
    // Money. One more, 2147483648, no longer fits an int32_t and gives 0 rather than a wrapped
    // negative; 1e400 is too large even for a double.
    const Case cases[] = {
        {R"({"Level":-1,"Money":250})", 0, 250, 3, "Level"},
        {R"({"Level":2147483647,"Money":250})", 0, 250, 3, "Level"},
        {R"({"Level":2147483646})", GameModel::kMaxLevel, 0, 3, nullptr},
        {R"({"Level":4,"Money":-5})", 4, 0, 3, "Money"},
        {R"({"Level":4,"Money":2147483647})", 4, kIntMax, 3, nullptr},
        {R"({"Level":4,"Money":2147483648})", 4, 0, 3, "Money"},
        {R"({"BestScore":-3,"Level":4})", 4, 0, 3, "BestScore"},
        {R"({"BestScore":90,"Money":1e400,"Level":4})", 4, 0, 90, "Money"},
    };
    for (const Case& c : cases) {
        dir_.Write("GameModel.save", c.file);
        // A new sink for each case starts the warning count at zero.
        engine::CaptureLogSink log;
        GameModel m;
        // A nonzero starting value shows that a refused BestScore, such as -3, falls back to what
        // the model held before loading, and that a save without the member leaves it alone.
        m.BestScore = 3; // the game data's value
        Kernel::SaveMeEx::LoadMe(m);
        EXPECT_EQ(m.Level, c.level) << c.file;
        EXPECT_EQ(m.Money, c.money) << c.file;
        EXPECT_EQ(m.BestScore, c.bestScore) << c.file;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.member ? 1 : 0) << c.file;
        if (c.member) {
            EXPECT_TRUE(log.Contains("GameModel.save: member " + std::string(c.member))) << c.file;
        }
    }
}

// Holds the shared save writer's disk closed for one test.
class HeldDisk {
public:
    // The shared writer is replaced by one whose write function waits until open_ is set, then
    // notes the file name, contents and thread and does the real write. Saves can thus be queued
    // while none reaches the disk.
    HeldDisk()
        : writer_([this](const std::string& path, std::string_view contents, std::string& error) {
              std::unique_lock lock(mutex_);
              opened_.wait(lock, [this] { return open_; });
              writes.push_back(std::filesystem::path(path).filename().string() + "=" + std::string(contents));
              threads.push_back(std::this_thread::get_id());
              return Kernel::SaveFile::WriteAtomically(path, contents, error);
          }) {
        Kernel::SaveWriter::ReplaceShared(&writer_);
    }
    // Opening comes first, since a write still waiting would keep the writer from finishing. The
    // shared writer is then switched away from writer_ before that member is destroyed. Calling
    // Open a second time after a test did so is harmless.
    ~HeldDisk() {
        Open();
        Kernel::SaveWriter::ReplaceShared(nullptr);
    }
    void Open() {
        {
            // The lock ends with this block. If it were still held during Flush, the write
            // function could not take the mutex and both threads would wait forever.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
        // Waits for the queued writes, so the test can read writes and threads afterwards without
        // the lock.
        writer_.Flush();
    }
    std::vector<std::string> writes;
    std::vector<std::thread::id> threads;

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    // Declared last, so it is destroyed first, while the mutex, condition and lists its write
    // function uses still exist.
    Kernel::SaveWriter writer_;
};

TEST_F(GameModelTest, AWinOnlyQueuesItsSavesAndTheDiskGetsTheNewest) {
    // Written straight to the folder, so the starting contents do not pass through the save
    // writer.
    std::ofstream(dir_.Path() / "GameModel.save") << R"({"Money":5})";
    {
        // The inner scope ends the hold before the last check, which then reads the file with this
        // writer out of use.
        HeldDisk disk;
        model.Money = 5;
        model.BeginGame(0);
        model.AddLevelMoney(12);
        model.FinishLevel(true, 1); // returns although no write can reach the disk
        EXPECT_EQ(model.State, GameState::LevelCompleted);
        // The old contents are still there although FinishLevel has returned: the win has only
        // queued its save.
        std::ifstream file(dir_.Path() / "GameModel.save");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), R"({"Money":5})");
        disk.Open();
        ASSERT_FALSE(disk.writes.empty());
        // Only the last write is compared, because how many earlier saves of the same file are
        // written or replaced in the queue is left open.
        EXPECT_EQ(disk.writes.back(), R"(GameModel.save={"Level":1,"Money":17})");
        for (std::thread::id thread : disk.threads)
            EXPECT_NE(thread, std::this_thread::get_id()) << "the winning frame's thread wrote a file";
    }
    EXPECT_EQ(SaveFile(), R"({"Level":1,"Money":17})");
}

} // namespace
