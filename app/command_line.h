// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct CommandLine {
    bool headless = false;
    int64_t frames = -1;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::optional<int> level;
    bool printEvents = false;
    bool verbose = false;
};

// Parses argv. On --help or a bad option it prints to the right stream and returns the exit code in
// `exitCode`; otherwise `exitCode` stays empty.
CommandLine ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode);

} // namespace App
