// The save writer: files are written off the caller's thread, in order, newest contents only, and a
// flush waits for all of it.
#include "core/save_writer.h"

#include "engine/core/log.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using Kernel::SaveWriter;

// A stand-in for the disk: records each write, and holds writes up while closed.
class GatedDisk {
public:
    SaveWriter::WriteFunction Function() {
        return [this](const std::string& path, std::string_view contents, std::string& error) {
            std::unique_lock lock(mutex_);
            ++entered_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            writes.push_back(path + "=" + std::string(contents));
            threads.push_back(std::this_thread::get_id());
            if (failuresLeft > 0) {
                --failuresLeft;
                error = "the disk is full";
                return false;
            }
            return true;
        };
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until `count` writes have begun.
    void AwaitEntered(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= count; });
    }

    // Read only once the writer is flushed.
    std::vector<std::string> writes;
    std::vector<std::thread::id> threads;
    int failuresLeft = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int entered_ = 0;
};

TEST(SaveWriterTest, WriteReturnsAtOnceAndTheWritingHappensOnAnotherThread) {
    GatedDisk disk;
    SaveWriter writer(disk.Function());
    writer.Write("a", "1"); // returns although the disk holds the write up
    disk.AwaitEntered(1);
    disk.Open();
    writer.Flush();
    EXPECT_EQ(disk.writes, std::vector<std::string>{"a=1"});
    ASSERT_EQ(disk.threads.size(), 1u);
    EXPECT_NE(disk.threads[0], std::this_thread::get_id());
}

TEST(SaveWriterTest, EachFileKeepsItsOrderAndOnlyItsNewestWaitingContentsAreWritten) {
    GatedDisk disk;
    SaveWriter writer(disk.Function());
    writer.Write("a", "1");
    disk.AwaitEntered(1); // "a=1" is being written
    writer.Write("a", "2");
    writer.Write("b", "1");
    writer.Write("a", "3"); // replaces "a=2", which never reaches the disk
    writer.Write("c", "1");
    writer.Write("b", "2");
    disk.Open();
    writer.Flush();
    EXPECT_EQ(disk.writes, (std::vector<std::string>{"a=1", "a=3", "b=2", "c=1"}));
}

TEST(SaveWriterTest, FlushWaitsForTheWriteInProgress) {
    GatedDisk disk;
    SaveWriter writer(disk.Function());
    writer.Write("a", "1");
    disk.AwaitEntered(1);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        disk.Open();
    });
    writer.Flush();
    EXPECT_EQ(disk.writes, std::vector<std::string>{"a=1"}) << "Flush returned before the write ended";
    opener.join();
}

TEST(SaveWriterTest, AFailedWriteIsLoggedAndTheNextContentsTryAgain) {
    engine::CaptureLogSink log;
    GatedDisk disk;
    disk.failuresLeft = 1;
    disk.Open();
    SaveWriter writer(disk.Function());
    writer.Write("dir/a.save", "1");
    writer.Flush();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Could not save dir/a.save: the disk is full"));
    writer.Write("dir/a.save", "2");
    writer.Flush();
    EXPECT_EQ(disk.writes, (std::vector<std::string>{"dir/a.save=1", "dir/a.save=2"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SaveWriterTest, DestroyingTheWriterWritesWhatIsStillWaiting) {
    GatedDisk disk;
    {
        SaveWriter writer(disk.Function());
        writer.Write("a", "1");
        writer.Write("b", "1");
        disk.Open();
    }
    EXPECT_EQ(disk.writes, (std::vector<std::string>{"a=1", "b=1"}));
}

} // namespace
