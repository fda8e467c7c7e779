// The game killed right at a win, then started again: the save is whole, the game goes on from it, and
// a game that quits normally leaves exactly what it showed.
#include "tests/support/child_process.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using testing_support::ChildProcess;

class SaveSurvivalTest : public ::testing::Test {
protected:
    ChildProcess Start(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments{RIDEHOP_BINARY, "--headless", "--print-events", "--data-dir",
                                           dir.Path().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return ChildProcess(arguments);
    }
    // The save as the next start would find it; fails the test unless it is one whole JSON object.
    nlohmann::json Saved() const {
        const nlohmann::json save = nlohmann::json::parse(dir.Read("GameModel.save"), nullptr, false);
        EXPECT_TRUE(save.is_object()) << dir.Read("GameModel.save");
        return save.is_object() ? save : nlohmann::json::object();
    }

    testing_support::TempDataDir dir;
};

TEST_F(SaveSurvivalTest, KilledAtAWinTheNextStartGoesOnFromAWholeSave) {
    dir.Write("GameModel.save", R"({"Level":1,"Money":5})");
    {
        ChildProcess game = Start({"--autoplay"});
        ASSERT_TRUE(game.Started());
        int failures = 0;
        for (;;) {
            const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(300));
            ASSERT_TRUE(line) << "the game ended or stalled before a win";
            if (*line == "state LevelCompleted") break; // the win's saves were just asked for
            if (*line == "state LevelFailed") {
                ASSERT_LT(++failures, 6) << "the bot found no win";
            }
        }
        game.Kill();
    }
    const nlohmann::json killed = Saved();
    const int level = killed.value("Level", 0);
    EXPECT_TRUE(level == 1 || level == 2) << killed.dump();
    EXPECT_GE(killed.value("Money", 0), 5) << killed.dump();

    // Played on until a run ends and the bot quits: what the game showed last is what it saved.
    ChildProcess game = Start({"--autoplay", "--runs", "1"});
    ASSERT_TRUE(game.Started());
    std::string loaded, money, warnings;
    while (const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(300))) {
        if (line->starts_with("level-loaded ")) loaded = *line;
        if (line->starts_with("money ")) money = *line;
        if (line->find("warning") != std::string::npos || line->find("error") != std::string::npos)
            warnings += *line + "\n";
    }
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(loaded.rfind("level-loaded " + std::to_string(level) + " ", 0), 0u) << loaded;
    const nlohmann::json quit = Saved();
    int shownMoney = 0, shownLevelMoney = 0;
    ASSERT_EQ(std::sscanf(money.c_str(), "money %d %d", &shownMoney, &shownLevelMoney), 2) << money;
    EXPECT_EQ(quit.value("Money", 0), shownMoney) << quit.dump();
    EXPECT_GE(quit.value("Level", 0), level) << quit.dump();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"GameModel.save"})
        << "nothing set aside, and the start removed what the kill left half written";
}

} // namespace
