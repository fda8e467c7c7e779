// UTF-8 to code points. A byte that does not start a whole, well-formed sequence reads as U+FFFD and
// decoding goes on at the next byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code point at `i`, advancing `i` past it.
char32_t NextCodepoint(std::string_view text, size_t& i);
std::u32string DecodeUtf8(std::string_view text);
// The same into `out`, reusing its storage.
void DecodeUtf8(std::string_view text, std::u32string& out);

} // namespace engine
