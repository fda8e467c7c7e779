// Reading the game's shipped JSON data files with bounds a hostile file cannot get past: a size
// limit before anything is parsed and a nesting limit while parsing.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Kernel::DataFile {

// Our data files are a few kilobytes and nest four levels at most.
inline constexpr size_t kMaxBytes = 1 << 20;
inline constexpr int kMaxDepth = 16;

struct Parsed {
    nlohmann::json root;
    std::string error; // empty when parsed; else what is wrong, without the file's name
};

// The whole text of a regular file of at most kMaxBytes; false with `error` set otherwise (missing,
// not readable, a folder or a device, too large).
bool ReadText(const std::string& path, std::string& text, std::string& error);

// Parses JSON whose arrays and objects nest at most `maxDepth` deep (the top level is depth 1).
Parsed Parse(std::string_view text, int maxDepth = kMaxDepth);

} // namespace Kernel::DataFile
