#include "kernel/analysis/ga_event_queue.h"

#include <filesystem>
#include <sqlite3.h>

namespace Kernel::Analysis {

namespace {

constexpr int kBusyMilliseconds = 250;

// Moves a file and its WAL companions out of the way; returns whether the main file moved.
bool MoveAside(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"})
        std::filesystem::rename(path + suffix, path + suffix + ".corrupt", ec);
    ec.clear();
    std::filesystem::rename(path, path + ".corrupt", ec);
    return !ec;
}

} // namespace

GaEventQueue::~GaEventQueue() {
    Close();
}

void GaEventQueue::Close() {
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool GaEventQueue::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool GaEventQueue::OpenFile(const std::string& path) {
    Close();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // WAL with NORMAL sync keeps every committed event through a crash of the program; only a power
    // loss could take the last ones.
    const bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                    Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "client_ts INTEGER NOT NULL, body TEXT NOT NULL)");
    if (ok) {
        sqlite3_stmt* check = nullptr;
        bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (healthy && sqlite3_prepare_v2(db_, "INSERT INTO events (client_ts, body) VALUES (?, ?)", -1,
                                          &insert_, nullptr) == SQLITE_OK)
            return true;
    }
    Close();
    return false;
}

bool GaEventQueue::Open(const std::string& path, bool repair, std::string* notice) {
    if (OpenFile(path)) return true;
    if (!repair) return false;
    if (!MoveAside(path)) return false;
    if (notice)
        *notice = "The analytics queue " + path + " could not be read; it was moved aside as " + path +
                  ".corrupt and a new one started";
    return OpenFile(path);
}

bool GaEventQueue::Push(int64_t clientTs, const std::string& body) {
    if (!insert_) return false;
    sqlite3_reset(insert_);
    sqlite3_bind_int64(insert_, 1, clientTs);
    sqlite3_bind_text(insert_, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    return sqlite3_step(insert_) == SQLITE_DONE;
}

std::vector<GaEventQueue::Row> GaEventQueue::Oldest(int limit) {
    std::vector<Row> rows;
    sqlite3_stmt* select = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, "SELECT id, client_ts, body FROM events ORDER BY id LIMIT ?", -1,
                                   &select, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_int(select, 1, limit);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        rows.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1), text ? text : ""});
    }
    sqlite3_finalize(select);
    return rows;
}

void GaEventQueue::Remove(const std::vector<int64_t>& ids) {
    if (!db_ || ids.empty()) return;
    sqlite3_stmt* remove = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id = ?", -1, &remove, nullptr) != SQLITE_OK) return;
    Exec("BEGIN");
    for (const int64_t id : ids) {
        sqlite3_reset(remove);
        sqlite3_bind_int64(remove, 1, id);
        sqlite3_step(remove);
    }
    Exec("COMMIT");
    sqlite3_finalize(remove);
}

int64_t GaEventQueue::Count() {
    sqlite3_stmt* count = nullptr;
    int64_t n = 0;
    if (db_ && sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        n = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return n;
}

int64_t GaEventQueue::TrimTo(int64_t cap) {
    const int64_t over = Count() - cap;
    if (over <= 0) return 0;
    sqlite3_stmt* trim = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)",
                           -1, &trim, nullptr) != SQLITE_OK)
        return 0;
    sqlite3_bind_int64(trim, 1, over);
    const bool done = sqlite3_step(trim) == SQLITE_DONE;
    sqlite3_finalize(trim);
    return done ? over : 0;
}

} // namespace Kernel::Analysis
