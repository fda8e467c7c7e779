/*
 * Turns save fields into bytes and back, and wraps a payload in a container that can prove itself
 * intact. Seal builds the container with a SnapshotWriter and appends a checksum; Open undoes
 * this, checking magic, checksum, layout, version and tag in that order before it hands the
 * payload out. The reader keeps a sticky failure flag, so a run of reads needs one check at the
 * end. Fields carry no type marks, so they must be read in exactly the order and widths they were
 * written.
 */
#include "core/binary_snapshot.h"

#include <array>

namespace Kernel {

namespace {

constexpr std::string_view kMagic = "RHSV";
// Strings and lists longer than this cannot be in a save record; a bigger length means a damaged file.
constexpr uint32_t kMaxLength = 1u << 24;

// Each entry is the CRC of one byte value worked through bit by bit, lowest bit first, with the
// reflected CRC-32 polynomial. Being constexpr, the table can be built at compile time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

} // namespace

// Standard CRC-32: the register starts with all bits set and is inverted at the end, so
// "123456789" gives 0xCBF43926. Changing either step would make existing saves fail their check.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes)
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Emits the lowest byte first by shifting, so the result does not depend on the machine's byte
// order: 0x0102 in four bytes becomes 02 01 00 00.
void SnapshotWriter::WriteRaw(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void SnapshotWriter::WriteInt32(int32_t value) {
    WriteRaw(static_cast<uint32_t>(value), 4);
}
void SnapshotWriter::WriteInt64(int64_t value) {
    WriteRaw(static_cast<uint64_t>(value), 8);
}

void SnapshotWriter::WriteString(std::string_view value) {
    WriteRaw(value.size(), 4);
    bytes_ += value;
}

void SnapshotWriter::WriteStrings(const std::vector<std::string>& values) {
    WriteRaw(values.size(), 4);
    for (const std::string& value : values)
        WriteString(value);
}

// at_ never passes the end, so the subtraction cannot wrap. A short read consumes nothing, sets
// the flag and yields 0, which looks like a real zero until Ok() is checked.
uint64_t SnapshotReader::ReadRaw(int byteCount) {
    if (!ok_ || bytes_.size() - at_ < static_cast<size_t>(byteCount)) {
        ok_ = false;
        return 0;
    }
    uint64_t value = 0;
    // The unsigned char cast stops bytes from 0x80 up from sign-extending and filling the higher
    // bits with ones.
    for (int i = 0; i < byteCount; ++i)
        value |= uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += byteCount;
    return value;
}

int32_t SnapshotReader::ReadInt32() {
    return static_cast<int32_t>(static_cast<uint32_t>(ReadRaw(4)));
}
int64_t SnapshotReader::ReadInt64() {
    return static_cast<int64_t>(ReadRaw(8));
}

std::string SnapshotReader::ReadString() {
    const uint64_t length = ReadRaw(4);
    // The length is compared with the bytes left rather than added to at_, and is checked before
    // the string is allocated, so a damaged length cannot cause a huge allocation.
    if (!ok_ || length > kMaxLength || bytes_.size() - at_ < length) {
        ok_ = false;
        return {};
    }
    std::string value(bytes_.substr(at_, length));
    at_ += length;
    return value;
}

std::vector<std::string> SnapshotReader::ReadStrings() {
    const uint64_t count = ReadRaw(4);
    std::vector<std::string> values;
    if (!ok_ || count > kMaxLength) {
        ok_ = false;
        return values;
    }
    // Stops at the first failed string, so a false count costs no more turns than the data can
    // feed. The failed entry is still pushed as an empty string; the list counts only if Ok()
    // holds.
    for (uint64_t i = 0; i < count && ok_; ++i)
        values.push_back(ReadString());
    return values;
}

namespace Snapshot {

// With tag "ab" and a 3-byte payload the file is 4 + 4 + (4 + 2) + (4 + 3) + 4 = 25 bytes. The
// checksum is taken after the magic is prepended, so it covers that too.
std::string Seal(std::string_view tag, std::string_view payload) {
    SnapshotWriter writer;
    writer.WriteInt32(kFormatVersion);
    writer.WriteString(tag);
    writer.WriteString(payload);
    std::string file = std::string(kMagic) + writer.Bytes();
    SnapshotWriter crc;
    crc.WriteInt32(static_cast<int32_t>(Crc32(file)));
    return file + crc.Bytes();
}

std::optional<std::string> Open(std::string_view file, std::string_view expectedTag, std::string& error) {
    // The size test also guarantees that the trailing 4 bytes can be cut off below without
    // reaching into the magic.
    if (file.size() < kMagic.size() + 4 || file.substr(0, kMagic.size()) != kMagic) {
        error = "it is not a save snapshot";
        return std::nullopt;
    }
    const std::string_view body = file.substr(0, file.size() - 4);
    SnapshotReader trailer(file.substr(file.size() - 4));
    if (static_cast<uint32_t>(trailer.ReadInt32()) != Crc32(body)) {
        error = "its checksum does not match (the file is damaged)";
        return std::nullopt;
    }
    SnapshotReader reader(body.substr(kMagic.size()));
    const int32_t version = reader.ReadInt32();
    std::string tag = reader.ReadString();
    std::string payload = reader.ReadString();
    // The layout is judged before version and tag, because those values mean nothing if a read
    // failed.
    if (!reader.Ok() || !reader.AtEnd()) {
        error = "its layout is broken";
        return std::nullopt;
    }
    if (version != kFormatVersion) {
        error = "it has format version " + std::to_string(version) + ", expected " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    if (tag != expectedTag) {
        error = "it holds a " + tag + " record, not a " + std::string(expectedTag);
        return std::nullopt;
    }
    return payload;
}

} // namespace Snapshot

} // namespace Kernel
