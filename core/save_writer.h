// Writes save files on a thread of its own, so that no frame waits for the disk.
#pragma once

#include "core/save_file.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace Kernel {

// Files are written one at a time, in the order they were first asked for. Contents asked for a file
// whose earlier contents still wait are written instead of those (only the newest reaches the disk);
// contents asked for while that file is being written follow after. A failed write is logged as an
// error and left: the next contents asked for that file try again.
class SaveWriter {
public:
    using WriteFunction =
        std::function<bool(const std::string& path, std::string_view contents, std::string& error)>;

    explicit SaveWriter(WriteFunction write = SaveFile::WriteAtomically);
    // Writes what is still waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Returns at once; the file is written soon after.
    void Write(const std::string& path, std::string contents);
    // Returns when everything asked for so far is written or has failed.
    void Flush();

    // The writer the game's saves go through. It lives as long as the process; whoever ends the
    // process flushes it first.
    static SaveWriter& Shared();
    // Puts `writer` in the shared one's place, or the standard one back with null (tests use it to
    // hold a write up).
    static void ReplaceShared(SaveWriter* writer);

private:
    void Run();

    WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::deque<std::string> order_;
    std::unordered_map<std::string, std::string> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Kernel
