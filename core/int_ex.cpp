/*
 * Turns whole numbers into short display texts and passes remapping on to FloatEx. KiloFormat
 * picks a unit by size, then either groups the digits or shows one decimal.
 */
#include "core/int_ex.h"

#include "core/float_ex.h"

#include <cstdint>

namespace Utils::IntEx {

namespace {

std::string Grouped(int64_t n, std::string_view separator) {
    const bool negative = n < 0;
    // The 64-bit type lets even the smallest int be negated without overflow.
    const std::string digits = std::to_string(negative ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// num / unit with at most one decimal, the tenths rounded half away from zero; num is positive here.
std::string OneDecimal(int64_t num, int64_t unit) {
    // Adding half a unit rounds the tenths: 12,345 over 1,000 gives 123, shown as 12.3, while
    // 10,000 gives 100, shown as 10.
    const int64_t tenths = (num * 10 + unit / 2) / unit;
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out;
}

} // namespace

std::string KiloFormat(int num, std::string_view groupSeparator) {
    const int64_t n = num;
    // The tests run from the largest limit down, and the whole-unit forms cut off rather than
    // round, so 199,999 reads 199K. Negative numbers fail every test and are grouped in full.
    if (n >= 100'000'000) return Grouped(n / 1'000'000, groupSeparator) + "M";
    if (n >= 10'000'000) return OneDecimal(n, 1'000'000) + "M";
    if (n >= 100'000) return Grouped(n / 1'000, groupSeparator) + "K";
    if (n >= 10'000) return OneDecimal(n, 1'000) + "K";
    return Grouped(n, groupSeparator);
}

std::string ToOrdinal(int num) {
    const std::string text = std::to_string(num);
    if (num <= 0) return text;
    // Checked before the last digit, so 112 becomes 112th while 121 becomes 121st.
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (num % 10) {
    case 1:
        return text + "st";
    case 2:
        return text + "nd";
    case 3:
        return text + "rd";
    default:
        return text + "th";
    }
}

float Remap(int value, float from1, float to1, float from2, float to2, bool clamp) {
    return FloatEx::Remap(static_cast<float>(value), from1, to1, from2, to2, clamp);
}

float Remap01(int value, float from1, float to1) {
    return FloatEx::Remap01(static_cast<float>(value), from1, to1);
}

} // namespace Utils::IntEx
