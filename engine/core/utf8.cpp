/*
 * Turns UTF-8 bytes into code points in one forward pass. DecodeUtf8 loops over NextCodepoint,
 * which moves the index on by at least one byte even for malformed input, so the loop ends.
 */
#include "engine/core/utf8.h"

namespace engine {

char32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    const int extra = first < 0x80         ? 0
                      : (first >> 5) == 6  ? 1
                      : (first >> 4) == 14 ? 2
                      : (first >> 3) == 30 ? 3
                                           : -1;
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = U+00E9.
    char32_t c = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return c;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();)
        out.push_back(NextCodepoint(text, i));
}

} // namespace engine
