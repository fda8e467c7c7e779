// What lies where a save goes: links, FIFOs, folders, huge files and crash leftovers never make the game
// write somewhere else, block, or lose the player's files.
#include "core/save_me_ex.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "tests/support/temp_data_dir.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Plants awkward things where the model's save goes, runs a real save or load, and then inspects
// both the data folder and a second folder beside it. The model supplies two integers that reset
// to 0, so a Count of 0 after a load means nothing was taken from the file. The fixture keeps a
// "victim" file in the outside folder; links point at it, and its unchanged text shows that no
// write went through them. Captured log lines tell a quiet success from a reported problem.
class CounterModel : public Kernel::HyperModel {
public:
    CounterModel() : HyperModel("Counter") {}
    int32_t Count = 0;
    int32_t Other = 0;
    void Reset() override {
        Count = 0;
        Other = 0;
    }
    std::vector<Kernel::SavedMember> SavedMembers() override {
        return {{"Count", &Count}, {"Other", &Other}};
    }
};

// Public: the tables of cases below plant their files through it.
class SaveFileTest : public ::testing::Test {
public:
    SaveFileTest() {
        // Appending to the path's text makes a sibling, not a child, so the outside folder does
        // not show up in dir.Names() and is not cleared between cases.
        outside = fs::path(dir.Path().string() + "-outside");
        fs::create_directories(outside);
        std::ofstream(outside / "victim") << "precious";
    }
    ~SaveFileTest() override {
        // The error-code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(outside, ec);
    }

    std::string Victim() const {
        std::ifstream in(outside / "victim");
        // A missing victim reads as an empty string, so comparing with "precious" catches deletion
        // as well as overwriting.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Save() const { return dir.Path() / "Counter.save"; }
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        // lstat looks at the path itself; stat would follow a link and report the target's mode.
        // If the call fails, the zeroed struct gives mode 0, which matches no expectation here.
        lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    testing_support::TempDataDir dir;
    engine::CaptureLogSink log;
    fs::path outside;
    CounterModel model;
};

// Sets the umask for one scope.
struct Umask {
    // The system call sets the new mask and returns the previous one, which the destructor puts
    // back. The mask belongs to the whole process, so it must not outlive the scope.
    explicit Umask(mode_t mask) : old(umask(mask)) {}
    ~Umask() { umask(old); }
    mode_t old;
};

TEST_F(SaveFileTest, ANewPrivateFileIsWrittenNeverThroughALink) {
    struct Case {
        const char* what;
        mode_t umask;
        std::function<void(SaveFileTest&)> plant;
    };
    const Case cases[] = {
        {"nothing planted, open umask", 0, [](SaveFileTest&) {}},
        {"nothing planted, closed umask", 0777, [](SaveFileTest&) {}},
        {"a link where the temporary file used to go", 022,
         [](SaveFileTest& t) {
             fs::create_symlink(t.outside / "victim", t.dir.Path() / "Counter.save.tmp");
         }},
        {"a link in the save's own place", 022,
         [](SaveFileTest& t) { fs::create_symlink(t.outside / "victim", t.Save()); }},
        {"a link in the save's place to a missing file", 022,
         [](SaveFileTest& t) { fs::create_symlink(t.outside / "new", t.Save()); }},
    };
    for (const Case& c : cases) {
        // Creating a link fails if its name is taken, so the save left by the previous case has to
        // go first. Removing a link leaves its target alone.
        for (const std::string& name : dir.Names())
            fs::remove(dir.Path() / name);
        c.plant(*this);
        {
            // Mask 0777 strips every permission from a newly created file (0600 & ~0777 is 0),
            // while mask 0 strips none. Getting 0600 in both cases shows that the mode does not
            // depend on the player's umask.
            const Umask mask(c.umask);
            model.Count = 5;
            Kernel::SaveMeEx::SaveMe(model);
            EXPECT_EQ(dir.Read("Counter.save"), R"({"Count":5})") << c.what;
        }
        EXPECT_EQ(Victim(), "precious") << c.what;
        // Opening a dangling link for creation would make its target, so this file appears if the
        // save followed the link.
        EXPECT_FALSE(fs::exists(outside / "new")) << c.what;
        // symlink_status does not follow links: the save must have replaced the planted link, not
        // written behind it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Save()))) << c.what;
        EXPECT_EQ(Mode(Save()), 0600u) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.what;
    }
}

TEST_F(SaveFileTest, TheDataFolderIsCreatedPrivateAndAnExistingOneKeepsItsMode) {
    // With no mask, folders made with the usual 0777 would stay open to everyone, so 0700 below
    // has to be asked for explicitly, for the parent as well as the inner folder.
    const Umask mask(0);
    const fs::path made = dir.Path() / "made" / "inner";
    ASSERT_TRUE(engine::Paths::SetPersistentDataPath(made.string()));
    EXPECT_EQ(Mode(dir.Path() / "made"), 0700u);
    EXPECT_EQ(Mode(made), 0700u);

    const fs::path shared = dir.Path() / "shared";
    fs::create_directory(shared);
    // chmod ignores the umask, which gives the folder a known mode that differs from 0700.
    chmod(shared.c_str(), 0755);
    ASSERT_TRUE(engine::Paths::SetPersistentDataPath(shared.string()));
    EXPECT_EQ(Mode(shared), 0755u) << "a folder the player chose is theirs";
    engine::Paths::SetPersistentDataPath(dir.Path().string());
}

// Calls `stuck` if `work` has not finished after a long while, so that a read that would block forever
// comes unstuck and fails the test instead of hanging it.
bool FinishesWithoutHelp(const std::function<void()>& work, const std::function<void()>& stuck) {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false, helped = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // Returns false only if the time runs out with finished still unset. The predicate also
        // covers work that ends before the watchdog starts waiting, when the notification has no
        // listener.
        if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; })) {
            helped = true;
            // Released before helping, so that the thread running work can take the mutex and set
            // finished once it comes unstuck.
            lock.unlock();
            stuck();
        }
    });
    work();
    {
        // Setting the flag under the mutex keeps it from changing between the watchdog's check and
        // its sleep; otherwise the notification could be missed and the full 20 seconds waited.
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    // The join must come before reading helped and before the locals that the thread holds by
    // reference go away.
    watchdog.join();
    return !helped;
}

TEST_F(SaveFileTest, WhatIsNotARegularFileIsSetAsideWithoutBeingOpened) {
    struct Case {
        const char* what;
        std::function<void(SaveFileTest&)> plant;
        const char* problem;
    };
    const Case cases[] = {
        {"a FIFO", [](SaveFileTest& t) { ASSERT_EQ(mkfifo(t.Save().c_str(), 0600), 0); },
         "not a regular file"},
        {"a folder", [](SaveFileTest& t) { fs::create_directory(t.Save()); }, "not a regular file"},
        {"a link to a file", [](SaveFileTest& t) { fs::create_symlink(t.outside / "victim", t.Save()); },
         "symbolic link"},
        {"a link to nothing", [](SaveFileTest& t) { fs::create_symlink(t.outside / "none", t.Save()); },
         "symbolic link"},
        {"a file over 1 MiB",
         [](SaveFileTest& t) { t.dir.Write("Counter.save", "{}" + std::string(1 << 20, ' ')); },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : dir.Names())
            fs::remove_all(dir.Path() / name);
        c.plant(*this);
        log.lines.clear();
        // A value that only a reset can turn into the expected 0.
        model.Count = 9;
        // Opening a FIFO for reading blocks until a writer appears. Opening and closing the write
        // end releases such a reader with an end of file, and O_NONBLOCK keeps the helper itself
        // from waiting when nobody reads.
        const bool unaided = FinishesWithoutHelp([&] { Kernel::SaveMeEx::LoadMe(model); },
                                                 [&] { close(open(Save().c_str(), O_WRONLY | O_NONBLOCK)); });
        EXPECT_TRUE(unaided) << c.what << " blocked the load";
        EXPECT_EQ(model.Count, 0) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(log.Contains("Save file " + Save().string())) << c.what;
        EXPECT_TRUE(log.Contains(c.problem)) << c.what;
        EXPECT_FALSE(dir.Exists("Counter.save")) << c.what;
        EXPECT_EQ(dir.Names("Counter.save.corrupt").size(), 1u) << c.what << " is kept as it was";
        EXPECT_EQ(Victim(), "precious") << c.what;
    }
}

TEST_F(SaveFileTest, ALargeButLegalSaveStillLoads) {
    // The JSON text is 11 bytes, so the padding brings the file to exactly 1048576 bytes, the
    // largest size accepted. The oversized case above has 1048578.
    dir.Write("Counter.save", R"({"Count":3})" + std::string((1 << 20) - 11, ' '));
    Kernel::SaveMeEx::LoadMe(model);
    EXPECT_EQ(model.Count, 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFileTest, LeftoversOfAnInterruptedSaveAreRemovedAtLoad) {
    dir.Write("Counter.save", R"({"Count":2})");
    dir.Write("Counter.save.k3x9q0.tmp", R"({"Cou)");
    dir.Write("Counter.save.tmp", "not one of ours");
    dir.Write("Counter.save.notes.tmp", "not one of ours");
    dir.Write("Other.save.k3x9q0.tmp", "another model's");
    fs::create_symlink(outside / "victim", dir.Path() / "Counter.save.aaaaaa.tmp");
    Kernel::SaveMeEx::LoadMe(model);
    EXPECT_EQ(model.Count, 2);
    // Only Counter.save.k3x9q0.tmp is gone: a regular file with this save's name and a
    // six-character middle part. The others lack that part, have one of five characters, belong to
    // another model or, for the aaaaaa name, are a link.
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"Counter.save", "Counter.save.aaaaaa.tmp", "Counter.save.notes.tmp",
                                        "Counter.save.tmp", "Other.save.k3x9q0.tmp"}));
    EXPECT_EQ(Victim(), "precious");
}

} // namespace
