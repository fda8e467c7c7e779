// The program's command line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kernel/advertising/ad_backend.h"

namespace App {

// Bounds of the window size: enough room for the screens, and a frame buffer that fits in memory.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 8192;
inline constexpr int64_t kMaxWindowPixels = 4096 * 4096;

struct CommandLine {
    bool headless = false;
    int64_t frames = -1;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::optional<int> level;
    bool printEvents = false;
    bool arena = false;     // play the test arena instead of the level catalogue
    bool autoplay = false;  // the bot plays
    int runs = 0;           // with autoplay: quit after this many level endings; 0 plays on
    bool videoMode = false; // the video-recording mode of the game
    bool verbose = false;
    bool console = false;                       // the tuning console can be opened (always in the arena)
    std::string outfit;                         // --outfit NAME: the user rider's outfit
    int width = 540, height = 960;              // --size WxH
    std::string screenshot;                     // --screenshot FILE
    double screenshotAt = 0;                    // --at SECONDS of game time
    bool screenshotDrawsEveryFrame = false;     // no option: tests set it to check the frames skipped
    std::optional<std::array<int, 4>> safeArea; // --safe-area L,T,R,B insets in pixels, leaving at
                                                // least kMinWindowSide pixels each way
    // --ads instant|house|none; unset: the house ads in a window a person plays, instant otherwise
    std::optional<Kernel::Advertising::AdBackend> ads;
};

// Parses argv. On --help or a bad option it prints to the right stream and returns the exit code in
// `exitCode`; otherwise `exitCode` stays empty.
CommandLine ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode);

} // namespace App
