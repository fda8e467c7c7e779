// A record-based save facility: one binary snapshot of a save record, kept across scene loads.
#pragma once

#include "core/save_data_base.h"
#include "core/singleton.h"

#include <chrono>
#include <memory>
#include <string>

namespace Kernel {

class SaveManager : public Singleton<SaveManager> {
public:
    std::string saveName = "game";
    bool ClearOnStart = false;

    void Awake() override;

    // The persistent data directory joined with saveName + ".save".
    std::string GetSavePath() const;

    // Replaces the file with a snapshot of `data`; the old file stays whole until the new one is on
    // disk. Returns whether the snapshot was written.
    bool SaveGame(const SaveDataBase& data);

    // The cached record, read with LoadGame<T> when none is cached; null when it is not a T.
    template <class T> std::shared_ptr<T> Get();

    // Reads the record from the file; a missing file gives a new T, an unreadable one a new T started
    // now. Either way its lastLaunchDate becomes now, and it becomes the cached record.
    template <class T> std::shared_ptr<T> LoadGame();

    // Forgets the cached record and deletes the file; a failure is logged, not passed on.
    void ClearSaves();

    // Now in local time as a binary date: 100 ns ticks since 0001-01-01 UTC, marked as local in the
    // top bit, written in decimal.
    static std::string NowAsBinaryDate();
    static std::string BinaryDate(std::chrono::system_clock::time_point when);

private:
    enum class ReadOutcome { Read, Missing, Failed };
    ReadOutcome ReadSnapshot(SaveDataBase& record) const;

    std::shared_ptr<SaveDataBase> cached_;
};

template <class T> std::shared_ptr<T> SaveManager::Get() {
    if (!cached_) return LoadGame<T>();
    return std::dynamic_pointer_cast<T>(cached_);
}

template <class T> std::shared_ptr<T> SaveManager::LoadGame() {
    auto record = std::make_shared<T>();
    if (ReadSnapshot(*record) == ReadOutcome::Failed) {
        record = std::make_shared<T>();
        record->startDate = NowAsBinaryDate();
    }
    record->lastLaunchDate = NowAsBinaryDate();
    cached_ = record;
    return record;
}

} // namespace Kernel
