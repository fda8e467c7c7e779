// The exact text forms our JSON writers use: escaped strings and round-trip numbers.
#pragma once

#include <string>
#include <string_view>

namespace Kernel::JsonText {

// Appends `text` in double quotes. Backslash and quote get a backslash; backspace, tab, line feed,
// form feed and carriage return their short escapes; other characters below 0x20 "\u00XX" with
// upper-case hex; everything else as it is. Bytes that are not valid UTF-8 become U+FFFD so the file
// stays readable; returns false when that happened.
bool AppendString(std::string& out, std::string_view text);

// The general numeric form with 15 significant digits, or 17 when 15 do not read back as the same
// value; "." as separator; exponent form ("1E-05", "1E+15") when the decimal exponent is below -4 or
// not below the number of digits used. Finite values only.
std::string FormatDouble(double value);
// The same rule for single precision, with 7 and 9 digits.
std::string FormatFloat(float value);

} // namespace Kernel::JsonText
