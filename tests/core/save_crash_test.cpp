// Killed while saving: the save on the disk is always one whole save, and never older than one that had
// reached the disk. The saving process is a copy of this test program running the real save path (the
// game model, the shared writer thread, the atomic write), killed with SIGKILL at a random moment.
#include "core/game_model.h"
#include "core/save_me_ex.h"
#include "core/save_writer.h"
#include "engine/core/log.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_data_dir.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

constexpr const char* kFolderVariable = "RIDEHOP_SAVE_CRASH_DIR";

// Run only as the parent's child: wins level after level, each win saving the level and then the coin
// that goes with it, so that a whole save always has Money equal to Level or one below.
TEST(SaveCrashChild, DISABLED_SavesUntilKilled) {
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(engine::Paths::SetPersistentDataPath(folder));
    Models::GameModel model;
    Kernel::SaveMeEx::LoadMe(model);
    model.Money = model.Level; // a kill between a level and its coin left one coin short
    for (;;) {
        model.IncreaseLevel();
        model.AddMoney(1);
        if (model.Level % 4 == 0) {
            Kernel::SaveWriter::Shared().Flush();
            std::printf("on disk %d\n", model.Level);
            std::fflush(stdout);
        }
    }
}

TEST(SaveCrashTest, KilledWhileSavingTheDiskHoldsTheLatestWholeSave) {
    testing_support::TempDataDir dir;
    std::mt19937 random{std::random_device{}()};
    int onDisk = 0;
    for (int round = 0; round < 20; ++round) {
        testing_support::ChildProcess child({"/proc/self/exe",
                                             "--gtest_filter=SaveCrashChild.DISABLED_SavesUntilKilled",
                                             "--gtest_also_run_disabled_tests"},
                                            {std::string(kFolderVariable) + "=" + dir.Path().string()});
        ASSERT_TRUE(child.Started());
        const int flushes = 1 + static_cast<int>(random() % 4);
        for (int seen = 0; seen < flushes;) {
            const std::optional<std::string> line = child.ReadLine(std::chrono::seconds(60));
            ASSERT_TRUE(line) << "the saving copy stopped in round " << round;
            if (std::sscanf(line->c_str(), "on disk %d", &onDisk) == 1) ++seen;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        child.Kill();

        engine::CaptureLogSink log;
        Models::GameModel model;
        Kernel::SaveMeEx::LoadMe(model);
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.lines[0].second;
        ASSERT_GE(model.Level, onDisk) << "round " << round << " lost a save that was on the disk";
        ASSERT_TRUE(model.Money == model.Level || model.Money == model.Level - 1)
            << "round " << round << " mixed two saves: Level " << model.Level << ", Money " << model.Money;
        ASSERT_EQ(dir.Names(), std::vector<std::string>{"GameModel.save"})
            << "round " << round << " left something beside the save";
    }
    EXPECT_GE(onDisk, 20 * 4) << "every round went on from the save the last one left";
}

} // namespace
