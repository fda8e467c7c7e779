// A small self-checking binary container for save records:
//   "RHSV" | i32 format version | string record tag | string payload | u32 CRC-32
// A string is a u32 byte count and the bytes; integers are little-endian; the CRC covers every byte
// before it. Readers reject a wrong magic, an
// unknown version, a different tag, a length that runs past the end, trailing bytes or a bad CRC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kernel {

uint32_t Crc32(std::string_view bytes);

// Appends fields to a payload.
class SnapshotWriter {
public:
    void WriteInt32(int32_t value);
    void WriteInt64(int64_t value);
    void WriteString(std::string_view value);
    void WriteStrings(const std::vector<std::string>& values);
    const std::string& Bytes() const { return bytes_; }

private:
    void WriteRaw(uint64_t value, int byteCount);
    std::string bytes_;
};

// Reads fields back in the order they were written. Once a read runs past the end every later read
// fails too, so a caller may check `Ok()` once at the end.
class SnapshotReader {
public:
    explicit SnapshotReader(std::string_view bytes) : bytes_(bytes) {}
    int32_t ReadInt32();
    int64_t ReadInt64();
    std::string ReadString();
    std::vector<std::string> ReadStrings();
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    uint64_t ReadRaw(int byteCount);
    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

namespace Snapshot {

constexpr int32_t kFormatVersion = 1;

std::string Seal(std::string_view tag, std::string_view payload);
// The payload, or nothing with `error` set.
std::optional<std::string> Open(std::string_view file, std::string_view expectedTag, std::string& error);

} // namespace Snapshot

} // namespace Kernel
