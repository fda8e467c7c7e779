// The durable event queue: order, removal, a damaged file set aside, and no recorded event lost to a kill.
#include "kernel/analysis/ga_event_queue.h"
#include "tests/support/temp_data_dir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Kernel::Analysis::GaEventQueue;

// Tests the queue on SQLite files in a temporary directory, often with two connections to one
// file, as the game and the sender have. Push stores a time and a body, Oldest reads without
// taking away, and Remove deletes by id. The second argument of Open allows repair: with it a file
// that is no queue is moved aside and a new one made, without it Open fails and leaves the file.
// The last test kills writing processes and checks what they had stored.
class GaEventQueueTest : public ::testing::Test {
protected:
    std::string Path() const { return (dir.Path() / "AnalyticsQueue.db").string(); }
    testing_support::TempDataDir dir;
};

TEST_F(GaEventQueueTest, KeepsOrderAcrossConnectionsAndRemovesWhatWasTaken) {
    GaEventQueue writer, reader;
    ASSERT_TRUE(writer.Open(Path(), true));
    ASSERT_TRUE(reader.Open(Path(), false));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(writer.Push(1'700'000'000 + i, "{\"n\":" + std::to_string(i) + "}"));
    auto rows = reader.Oldest(3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].body, "{\"n\":0}");
    EXPECT_EQ(rows[2].clientTs, 1'700'000'002);
    // Three rows were read but two are removed, so the third must still be there, and first, for
    // the other connection.
    reader.Remove({rows[0].id, rows[1].id});
    rows = writer.Oldest(10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].body, "{\"n\":2}");
}

TEST_F(GaEventQueueTest, AFileThatIsNoQueueIsMovedAsideAndAFreshOneMade) {
    // Plain text without the SQLite header, so it cannot be opened as a database.
    dir.Write("AnalyticsQueue.db", std::string(4096, 'x'));
    GaEventQueue queue;
    std::string notice;
    ASSERT_TRUE(queue.Open(Path(), true, &notice));
    EXPECT_NE(notice.find("moved aside as " + Path() + ".corrupt"), std::string::npos) << notice;
    // The old bytes are kept under the new name, not deleted.
    EXPECT_EQ(dir.Read("AnalyticsQueue.db.corrupt"), std::string(4096, 'x'));
    EXPECT_TRUE(queue.Push(1, "{}"));
    EXPECT_EQ(queue.Count(), 1);
}

TEST_F(GaEventQueueTest, WithoutRepairADamagedFileIsLeftAlone) {
    dir.Write("AnalyticsQueue.db", std::string(4096, 'x'));
    GaEventQueue queue;
    EXPECT_FALSE(queue.Open(Path(), false));
    EXPECT_FALSE(dir.Exists("AnalyticsQueue.db.corrupt"));
}

TEST_F(GaEventQueueTest, ADatabaseThatIsNotTheQueueIsMovedAside) {
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
        // A valid database that even has a table called events, but with other columns; being
        // readable by SQLite is not enough to count as a queue.
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE events (name TEXT)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    GaEventQueue queue;
    ASSERT_TRUE(queue.Open(Path(), true));
    EXPECT_TRUE(dir.Exists("AnalyticsQueue.db.corrupt"));
    EXPECT_TRUE(queue.Push(1, "{}"));
}

// Another program holding the file locked makes it busy, not damaged: it must not be set aside.
TEST_F(GaEventQueueTest, AQueueHeldByAnotherConnectionIsLeftAlone) {
    {
        // The block closes this connection, so that the next one can take the lock.
        GaEventQueue first;
        ASSERT_TRUE(first.Open(Path(), true));
        ASSERT_TRUE(first.Push(1, "{\"kept\":1}"));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &holder), SQLITE_OK);
    // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the locking mode shuts out
    // readers as well.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    GaEventQueue second;
    // Repair is allowed here, so Open has to tell a busy file from a damaged one by itself.
    EXPECT_FALSE(second.Open(Path(), true));
    EXPECT_FALSE(dir.Exists("AnalyticsQueue.db.corrupt"));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(second.Open(Path(), true));
    EXPECT_EQ(second.Count(), 1);
}

// The game's commits never fold the log into the file; the sender's checkpoints do, so the log is
// written over again instead of growing with every event.
TEST_F(GaEventQueueTest, CheckpointsKeepTheLogFromGrowing) {
    GaEventQueue game, sender;
    ASSERT_TRUE(game.Open(Path(), true));
    ASSERT_TRUE(sender.Open(Path(), false));
    const std::string body(300, 'e');
    auto pushRound = [&] {
        for (int i = 0; i < 1500; ++i)
            ASSERT_TRUE(game.Push(i, body));
    };
    const auto log = dir.Path() / "AnalyticsQueue.db-wal";
    pushRound();
    const auto afterOne = std::filesystem::file_size(log);
    // Folds the log into the database, so the next round writes over it from its start: it may
    // grow by a tenth at most, while the round without a checkpoint must add over half.
    sender.Checkpoint();
    pushRound();
    EXPECT_LT(std::filesystem::file_size(log), afterOne + afterOne / 10);
    pushRound(); // without a checkpoint in between it grows
    EXPECT_GT(std::filesystem::file_size(log), afterOne + afterOne / 2);
    // Three rounds of 1500; checkpoints move rows and lose none.
    EXPECT_EQ(sender.Count(), 4500);
}

// A child writes events as fast as it can and tells the parent each one it recorded; the parent kills
// it at a random moment. Every event reported before the kill must be in the queue afterwards.
TEST_F(GaEventQueueTest, NoRecordedEventIsLostToAKill) {
    // A fixed seed gives the same delays at every run.
    std::mt19937 random(12345);
    int recordedTotal = 0;
    for (int round = 0; round < 50; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // No queue is open in the parent at this point, as a SQLite connection must not be carried
        // across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            GaEventQueue queue;
            if (!queue.Open(Path(), true)) _exit(3);
            for (int32_t i = 0;; ++i) {
                const std::string body =
                    "{\"kill\":" + std::to_string(round) + ",\"n\":" + std::to_string(i) + "}";
                if (!queue.Push(i, body)) _exit(4);
                // Reported only after Push has returned, so the parent never hears of an event
                // that was not stored.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
        }
        // The parent's copy of the write end must go, or the read loop below would never see the
        // end of the pipe.
        close(pipeEnds[1]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 60)(random)));
        kill(child, SIGKILL);
        int32_t last = -1, n;
        while (read(pipeEnds[0], &n, sizeof n) == sizeof n)
            last = n;
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // The exit codes 3, 4 and 5 tell a failed open, push or report from the intended kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

        GaEventQueue queue;
        ASSERT_TRUE(queue.Open(Path(), false));
        std::set<int64_t> kept;
        // The file is kept from round to round, so rows are picked by their round; the comma keeps
        // round 1 from matching round 12.
        for (const auto& row : queue.Oldest(1 << 30))
            if (row.body.find("{\"kill\":" + std::to_string(round) + ",") == 0) kept.insert(row.clientTs);
        // A child killed before its first report leaves last at -1, and nothing is checked. A
        // stored event that was not yet reported may be there as well.
        for (int32_t i = 0; i <= last; ++i)
            ASSERT_TRUE(kept.count(i)) << "kill " << round << " lost event " << i << " of " << last;
        recordedTotal += last + 1;
    }
    // Guards against a test that passes because the children were killed before they wrote much.
    EXPECT_GT(recordedTotal, 50);
}

} // namespace
