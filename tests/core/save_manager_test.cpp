// The record-based save facility: snapshots that check themselves, fresh records when they fail.
#include "core/save_manager.h"

#include "core/save_data.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Kernel::SaveData;
using Kernel::SaveDataBase;
using Kernel::SaveManager;

// Saves a sample record to game.save in a temporary folder, loads it back whole or damaged, and
// checks what the manager hands out. The fixture's members, among them the data folder, are built
// before its constructor body fetches the shared manager. LoadGame caches the record it returns;
// Get answers from that cache and reads the file only when nothing is cached. A missing file and a
// damaged one both give a fresh record, but only the damaged one logs a warning and gets a start
// date.
class SaveManagerTest : public testing_support::EngineFixture {
protected:
    SaveManagerTest() { manager = SaveManager::Instance(); }

    // The guns include an empty string and a multi-byte UTF-8 character, so lengths must be kept
    // in bytes and empty entries must survive. lastLaunchDate is left unset on purpose.
    SaveData Sample() const {
        SaveData data;
        data.startDate = "-8584960000000000000";
        data.level = 12;
        data.coins = 345;
        data.guns = {"pistol", "", "laser \xe2\x9a\xa1"};
        return data;
    }

    testing_support::TempDataDir dir;
    engine::CaptureLogSink log;
    SaveManager* manager = nullptr;
};

TEST_F(SaveManagerTest, RoundTripKeepsEveryFieldAndStampsTheLaunch) {
    EXPECT_EQ(manager->GetSavePath(), (dir.Path() / "game.save").string());
    ASSERT_TRUE(manager->SaveGame(Sample()));
    EXPECT_EQ(dir.Names("game.save"), std::vector<std::string>{"game.save"}) << "no temporary file stays";

    const auto loaded = manager->LoadGame<SaveData>();
    EXPECT_EQ(loaded->startDate, "-8584960000000000000");
    EXPECT_EQ(loaded->level, 12);
    EXPECT_EQ(loaded->coins, 345);
    EXPECT_EQ(loaded->guns, Sample().guns);
    // Sample() never fills this field, so a value here was stamped by the manager.
    EXPECT_FALSE(loaded->lastLaunchDate.empty());
    // Compares pointers, not contents: Get must return the very same record.
    EXPECT_EQ(manager->Get<SaveData>(), loaded) << "the loaded record is cached";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveManagerTest, MissingFileGivesANewRecordWithoutAStartDate) {
    const auto record = manager->LoadGame<SaveData>();
    EXPECT_EQ(record->level, 0);
    EXPECT_TRUE(record->guns.empty());
    EXPECT_TRUE(record->startDate.empty());
    EXPECT_FALSE(record->lastLaunchDate.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveManagerTest, DamagedSnapshotsGiveAFreshRecordStartedNow) {
    ASSERT_TRUE(manager->SaveGame(Sample()));
    const std::string good = dir.Read("game.save");
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Toggles a single bit in the middle of the snapshot, leaving its length unchanged, so a size
    // check alone would not notice.
    flipped[flipped.size() / 2] ^= 0x20;
    std::string otherVersion = good;
    // Only this byte changes and the checksum is not recomputed, so the case cannot tell which of
    // the two checks refused the file.
    otherVersion[4] = 2;
    const Case cases[] = {
        {"empty file", ""},
        {"not a snapshot", "{\"level\":3}"},
        {"cut off", good.substr(0, good.size() - 5)},
        {"one bit flipped", flipped},
        {"other format version (checksum still wrong)", otherVersion},
        {"trailing bytes", good + "x"},
    };
    for (const Case& c : cases) {
        dir.Write("game.save", c.bytes);
        log.lines.clear();
        const auto record = manager->LoadGame<SaveData>();
        // The sample had level 12; 0 shows that no part of a damaged snapshot reaches the record.
        EXPECT_EQ(record->level, 0) << c.what;
        EXPECT_FALSE(record->startDate.empty()) << c.what;
        EXPECT_EQ(record->startDate.front(), '-') << "a local binary date has its top bit set: " << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what;
    }
}

TEST_F(SaveManagerTest, ASnapshotOfAnotherRecordTypeDoesNotLoadAsThisOne) {
    SaveDataBase base;
    base.startDate = "1";
    ASSERT_TRUE(manager->SaveGame(base));
    const auto record = manager->LoadGame<SaveData>();
    // The file is intact but holds the base type, so loading falls back to a fresh record instead
    // of filling the shared fields.
    EXPECT_NE(record->startDate, "1");
    EXPECT_TRUE(log.Contains("not a SaveData"));
}

TEST_F(SaveManagerTest, GetGivesNullWhenTheCachedRecordIsOfAnotherType) {
    manager->LoadGame<SaveDataBase>();
    // A cached record of the wrong type gives null; it does not trigger a load of the requested
    // type.
    EXPECT_EQ(manager->Get<SaveData>(), nullptr);
    EXPECT_NE(manager->Get<SaveDataBase>(), nullptr);
}

TEST_F(SaveManagerTest, ClearSavesDropsTheCacheAndTheFile) {
    ASSERT_TRUE(manager->SaveGame(Sample()));
    // Fills the cache, so that the check after ClearSaves shows it was emptied.
    manager->LoadGame<SaveData>();
    manager->ClearSaves();
    EXPECT_FALSE(dir.Exists("game.save"));
    EXPECT_EQ(manager->Get<SaveData>()->level, 0) << "nothing cached: read again, from no file";
    manager->ClearSaves(); // no file: nothing to report
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveManagerTest, SaveGameReportsAFailedWrite) {
    // The folder in this name does not exist, so no file can be created there.
    manager->saveName = "missing-folder/game";
    EXPECT_FALSE(manager->SaveGame(Sample()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SaveManagerTest, SurvivesSceneLoadsAndIsOneInstance) {
    EXPECT_EQ(SaveManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject().Name(), "Kernel.SaveManager (Singleton)");
}

TEST(SaveManagerDates, BinaryDateCountsTicksSinceYearOneMarkedLocal) {
    using namespace std::chrono;
    // 621355968000000000 is the number of 100 ns ticks from year 1 to 1970. Setting the top bit
    // and reading the result as signed gives -8602016068854775808, which is why such dates start
    // with a minus sign.
    EXPECT_EQ(SaveManager::BinaryDate(system_clock::time_point{}),
              std::to_string(static_cast<int64_t>(621355968000000000ull | 0x8000000000000000ull)));
    // One second adds 10,000,000 ticks.
    EXPECT_EQ(SaveManager::BinaryDate(system_clock::time_point{seconds{1}}),
              std::to_string(static_cast<int64_t>(621355968010000000ull | 0x8000000000000000ull)));
}

} // namespace
