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

// The file is damaged or is no database at all (as opposed to busy, locked or out of reach).
bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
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

GaEventQueue::OpenResult GaEventQueue::OpenFile(const std::string& path) {
    Close();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        Close();
        return IsDamage(code) ? OpenResult::NoQueue : OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // WAL with NORMAL sync keeps every committed event through a crash of the program; only a power
    // loss could take the last ones. No connection checkpoints on its own commits: the game's insert
    // stays one append to the log, and the sender folds the log into the file (Checkpoint).
    // The ids need no AUTOINCREMENT: a new row's id is above every row still there, which keeps the
    // order, and saves a second page written with every event.
    const char* const createEvents =
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, client_ts INTEGER NOT NULL, "
        "body TEXT NOT NULL)";
    const char* const setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                 "PRAGMA wal_autocheckpoint=0", createEvents};
    for (const char* sql : setup)
        if (!Exec(sql)) {
            const int code = sqlite3_errcode(db_);
            Close();
            return IsDamage(code) ? OpenResult::NoQueue : OpenResult::Failed;
        }
    sqlite3_stmt* check = nullptr;
    int step = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(check);
    const bool checked = step == SQLITE_ROW;
    const bool healthy =
        checked && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        Close();
        return checked || IsDamage(step) ? OpenResult::NoQueue : OpenResult::Failed;
    }
    if (sqlite3_prepare_v2(db_, "INSERT INTO events (client_ts, body) VALUES (?, ?)", -1, &insert_,
                           nullptr) == SQLITE_OK)
        return OpenResult::Opened;
    // A database whose events table is not this queue's cannot take an event either.
    const int code = sqlite3_errcode(db_);
    Close();
    return IsDamage(code) || code == SQLITE_ERROR ? OpenResult::NoQueue : OpenResult::Failed;
}

bool GaEventQueue::Open(const std::string& path, bool repair, std::string* notice) {
    const OpenResult result = OpenFile(path);
    if (result == OpenResult::Opened) return true;
    // A file that is busy or out of reach is left as it is: only one that is no queue is set aside.
    if (!repair || result != OpenResult::NoQueue || !MoveAside(path)) return false;
    if (notice)
        *notice = "The analytics queue " + path + " could not be read; it was moved aside as " + path +
                  ".corrupt and a new one started";
    return OpenFile(path) == OpenResult::Opened;
}

void GaEventQueue::Checkpoint() {
    if (db_) Exec("PRAGMA wal_checkpoint(PASSIVE)");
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
