/*
 * Stores one save record as a sealed binary snapshot and reads it back. SaveGame serializes the
 * record, seals the bytes under its tag and hands them to the atomic file writer. Loading runs the
 * same steps backwards in ReadSnapshot, whose outcome tells LoadGame whether to keep the record it
 * passed in or start a new one. SaveGame leaves the cached record alone.
 */
#include "core/save_manager.h"

#include "core/save_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Kernel {

namespace {

// Ticks of 100 ns between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr uint64_t kLocalKindBit = 0x8000000000000000ull;

} // namespace

void SaveManager::Awake() {
    engine::Engine::Current().Scenes().DontDestroyOnLoad(&gameObject());
}

std::string SaveManager::GetSavePath() const {
    return engine::Paths::Join(engine::Paths::PersistentDataPath(), saveName + ".save");
}

bool SaveManager::SaveGame(const SaveDataBase& data) {
    SnapshotWriter writer;
    data.Write(writer);
    std::string error;
    const std::string path = GetSavePath();
    if (SaveFile::WriteAtomically(path, Snapshot::Seal(data.RecordTag(), writer.Bytes()), error)) return true;
    engine::Log::Error("Could not save " + path + ": " + error);
    return false;
}

// Fills the record in place, so after a failed layout check it may hold a mix of old and new
// fields. LoadGame therefore discards it on Failed.
SaveManager::ReadOutcome SaveManager::ReadSnapshot(SaveDataBase& record) const {
    const std::string path = GetSavePath();
    std::string contents, error;
    switch (SaveFile::Read(path, contents, error)) {
    case SaveFile::ReadResult::Missing:
        return ReadOutcome::Missing;
    case SaveFile::ReadResult::Failed:
        engine::Log::Warning("Could not read " + path + ": " + error);
        return ReadOutcome::Failed;
    case SaveFile::ReadResult::Read:
        break;
    }
    const std::optional<std::string> payload = Snapshot::Open(contents, record.RecordTag(), error);
    if (!payload) {
        engine::Log::Warning("Could not load " + path + ": " + error);
        return ReadOutcome::Failed;
    }
    SnapshotReader reader(*payload);
    record.Read(reader);
    // Bytes left over count as a mismatch too, since a shorter layout could otherwise read an
    // unrelated prefix successfully.
    if (!reader.Ok() || !reader.AtEnd()) {
        engine::Log::Warning("Could not load " + path + ": its record does not match the " +
                             std::string(record.RecordTag()) + " layout");
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

void SaveManager::ClearSaves() {
    cached_.reset();
    const std::string path = GetSavePath();
    // A file that does not exist is already cleared, so ENOENT is not reported.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        engine::Log::Error("Could not delete " + path + ": " + std::strerror(errno));
}

std::string SaveManager::NowAsBinaryDate() {
    return BinaryDate(std::chrono::system_clock::now());
}

// The top bit makes the signed result negative: the Unix epoch, 621355968000000000 ticks, becomes
// "-8602016068854775808".
std::string SaveManager::BinaryDate(std::chrono::system_clock::time_point when) {
    const int64_t ticksSinceUnix =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
            when.time_since_epoch())
            .count();
    const uint64_t utcTicks = static_cast<uint64_t>(ticksSinceUnix + kUnixEpochTicks);
    return std::to_string(static_cast<int64_t>(utcTicks | kLocalKindBit));
}

} // namespace Kernel
