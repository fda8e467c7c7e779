// A save record with the player's progress.
#pragma once

#include "core/save_data_base.h"

#include <string>
#include <vector>

namespace Kernel {

// Adds level, coins and gun names to the base record. Write and Read handle the base fields first
// and then the same fields in the same order, so a field added to one needs the same place in the
// other.
struct SaveData : SaveDataBase {
    int level = 0;
    int coins = 0;
    std::vector<std::string> guns;

    std::string_view RecordTag() const override { return "SaveData"; }
    void Write(SnapshotWriter& writer) const override {
        SaveDataBase::Write(writer);
        writer.WriteInt32(level);
        writer.WriteInt32(coins);
        writer.WriteStrings(guns);
    }
    void Read(SnapshotReader& reader) override {
        SaveDataBase::Read(reader);
        level = reader.ReadInt32();
        coins = reader.ReadInt32();
        guns = reader.ReadStrings();
    }
};

} // namespace Kernel
