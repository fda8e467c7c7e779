// The record kept by the save manager: when the save was first made and when the game last started.
#pragma once

#include "core/binary_snapshot.h"

#include <string>
#include <string_view>

namespace Kernel {

struct SaveDataBase {
    virtual ~SaveDataBase() = default;

    // Decimal text of a local date as a 64-bit binary date value.
    std::string startDate;
    std::string lastLaunchDate;

    // Names the record type in the snapshot, so a file never loads as a record of another type.
    virtual std::string_view RecordTag() const { return "SaveDataBase"; }
    virtual void Write(SnapshotWriter& writer) const {
        writer.WriteString(startDate);
        writer.WriteString(lastLaunchDate);
    }
    virtual void Read(SnapshotReader& reader) {
        startDate = reader.ReadString();
        lastLaunchDate = reader.ReadString();
    }
};

} // namespace Kernel
