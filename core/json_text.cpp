/*
 * Turns strings and floating-point numbers into JSON text. AppendString copies plain characters
 * one at a time and UTF-8 sequences whole, asking Utf8SequenceLength about bytes from 0x80 up. The
 * number functions share RoundTrip, which has General format at a short digit count and then at a
 * longer one if the short text does not parse back to the same value. General takes digits and
 * exponent from std::to_chars and lays them out itself, so the result does not depend on the
 * locale.
 */
#include "core/json_text.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace Kernel::JsonText {

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one. Overlong forms,
// surrogates and code points above U+10FFFF are refused, as strict JSON readers do.
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    uint32_t codePoint;
    // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
    // and leads above 0xF4 would go past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return 0;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return 0;
    return length;
}

template <class Real> bool ReadsBackAs(const char* first, const char* last, Real value) {
    Real parsed{};
    const auto result = std::from_chars(first, last, parsed);
    return result.ec == std::errc() && parsed == value;
}

// Writes `value` with `digits` significant digits in the general form; see FormatDouble.
template <class Real> std::string General(Real value, int digits) {
    char buffer[64];
    // In scientific form the precision counts the digits after the point, hence one less than the
    // significant digits.
    const auto scientific =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer, static_cast<size_t>(scientific.ptr - buffer));

    // text is [-]d[.ddd]e(+|-)xx
    const size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string mantissa;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') mantissa += c;
    // One digit stays even if it is zero, so a value of 0 still prints as "0".
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(mantissa.size());
    // Three plain layouts. 0.05 has digits 5 and exponent -2, so one zero follows "0."; 1500 has
    // digits 15 and exponent 3, so 3 + 1 - 2 = 2 zeros are added; 12.5 has digits 125 and exponent
    // 1, so the point goes after two digits.
    if (exponent > -5 && exponent < digits) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += mantissa;
        } else if (count <= exponent + 1) {
            out += mantissa;
            out.append(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            out += mantissa.substr(0, static_cast<size_t>(exponent + 1));
            out += '.';
            out += mantissa.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    out += mantissa[0];
    if (count > 1) {
        out += '.';
        out += mantissa.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, so 5 is written as 05 and 100 stays as it is.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

template <class Real> std::string RoundTrip(Real value, int shortDigits, int longDigits) {
    std::string text = General(value, shortDigits);
    // At 15 digits the double sum 0.1 + 0.2 prints as 0.3, which reads back as another value, so
    // it gets 17 digits: 0.30000000000000004. The long form needs no check, because 17 digits
    // identify any finite double and 9 any finite float.
    if (ReadsBackAs(text.data(), text.data() + text.size(), value)) return text;
    return General(value, longDigits);
}

} // namespace

bool AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    bool valid = true;
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                valid = false;
                // Only one byte is skipped, so scanning resumes right behind it: C3 followed by
                // the letter a gives U+FFFD and then a.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return valid;
}

std::string FormatDouble(double value) {
    return RoundTrip(value, 15, 17);
}

std::string FormatFloat(float value) {
    return RoundTrip(value, 7, 9);
}

} // namespace Kernel::JsonText
