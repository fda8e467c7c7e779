// Helpers on ints: short money texts, ordinals, linear remapping.
#pragma once

#include <string>
#include <string_view>

namespace Utils::IntEx {

// 9,999 / 12.3K / 123K / 12.3M / 1,234M. Whole numbers are grouped by thousands with
// `groupSeparator`; the game shows "," whatever the device's locale, so that the coin counter reads
// the same everywhere. The decimal point is always ".".
std::string KiloFormat(int num, std::string_view groupSeparator = ",");
// 1st, 2nd, 3rd, 4th, 11th, 21st; zero and negatives stay plain numbers.
std::string ToOrdinal(int num);
// As FloatEx::Remap, with the value as a float.
float Remap(int value, float from1, float to1, float from2, float to2, bool clamp = false);
// As FloatEx::Remap01, with the value as a float.
float Remap01(int value, float from1, float to1);

} // namespace Utils::IntEx
