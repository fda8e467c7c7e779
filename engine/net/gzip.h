// Gzip compression of a whole buffer (RFC 1952, as HTTP's Content-Encoding: gzip).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::Gzip {

std::string Compress(std::string_view data);
// Empty when `data` is not one whole gzip stream or would grow past `maxSize` bytes.
std::optional<std::string> Decompress(std::string_view data, size_t maxSize = 16u << 20);

} // namespace engine::Gzip
