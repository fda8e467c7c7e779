/*
 * Gives a model a fresh identifier on request and passes its saving and loading to SaveMeEx,
 * logging the path first.
 */
#include "core/hyper_model.h"

#include "core/save_me_ex.h"
#include "engine/core/log.h"

#include <random>

namespace Kernel {

namespace {

// A version 4 UUID in its 36-character lower-case hyphenated form.
std::string NewUuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = generator(), low = generator();
    // Clears bits 12 to 15 and sets them to 4, which makes the third group start with "4". The
    // next line sets the top two bits of `low` to 10, so the fourth group starts with 8, 9, a or
    // b.
    high = (high & ~0xF000ull) | 0x4000ull;         // version 4
    low = (low & ~(0x3ull << 62)) | (0x2ull << 62); // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    // Nibbles count from the most significant end: nibble 0 is shifted down by 60 bits, nibble 15
    // by none.
    const auto append = [&](uint64_t bits, int fromNibble, int count) {
        for (int i = fromNibble; i < fromNibble + count; ++i)
            out += hex[(bits >> (60 - 4 * i)) & 0xF];
    };
    append(high, 0, 8);
    out += '-';
    append(high, 8, 4);
    out += '-';
    append(high, 12, 4);
    out += '-';
    append(low, 0, 4);
    out += '-';
    append(low, 4, 12);
    return out;
}

} // namespace

void HyperModel::GenerateIdButton() {
    Id = NewUuid();
}

void HyperModel::SaveToFile() {
    engine::Log::Info("Saving scriptable object to " + SaveMeEx::GetSavePath(*this));
    SaveMeEx::SaveMe(*this);
}

void HyperModel::LoadFromFile() {
    engine::Log::Info("Loading scriptable object from " + SaveMeEx::GetSavePath(*this));
    SaveMeEx::LoadMe(*this);
}

} // namespace Kernel
