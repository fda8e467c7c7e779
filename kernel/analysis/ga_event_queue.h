// The durable queue of events waiting for the collector: one SQLite file in the data directory, in
// WAL mode, so that an event written is kept through a crash or a kill. Each connection belongs to one
// thread; the game writes through its own and the sender reads and removes through another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kernel::Analysis {

class GaEventQueue {
public:
    struct Row {
        int64_t id;
        int64_t clientTs; // unix seconds by the game's clock, when the event happened
        std::string body; // the event's JSON object without its client_ts
    };

    GaEventQueue() = default;
    ~GaEventQueue();
    GaEventQueue(const GaEventQueue&) = delete;
    GaEventQueue& operator=(const GaEventQueue&) = delete;

    // Opens the queue file, making it when missing. With `repair`, a file that is no queue (damaged, or
    // not a database) is moved aside as "<file>.corrupt" and a fresh one made; `notice` then says so. A
    // file that is only busy or out of reach is left alone.
    bool Open(const std::string& path, bool repair, std::string* notice = nullptr);
    bool IsOpen() const { return db_ != nullptr; }

    bool Push(int64_t clientTs, const std::string& body);
    // Folds the log of committed events into the file, without waiting for anybody.
    void Checkpoint();
    // The oldest `limit` events, oldest first.
    std::vector<Row> Oldest(int limit);
    void Remove(const std::vector<int64_t>& ids);
    int64_t Count();
    // Drops the oldest events beyond `cap`; returns how many went.
    int64_t TrimTo(int64_t cap);

private:
    enum class OpenResult { Opened, NoQueue, Failed };
    OpenResult OpenFile(const std::string& path);
    void Close();
    bool Exec(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

} // namespace Kernel::Analysis
