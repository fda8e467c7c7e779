// The program's command line.
#pragma once

#include <array>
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
    bool arena = false;     // play the test arena instead of the level catalogue
    bool autoplay = false;  // the bot plays
    int runs = 0;           // with autoplay: quit after this many level endings; 0 plays on
    bool videoMode = false; // the video-recording mode of the game
    bool verbose = false;
    int width = 540, height = 960;              // --size WxH
    std::string screenshot;                     // --screenshot FILE
    double screenshotAt = 0;                    // --at SECONDS of game time
    bool screenshotDrawsEveryFrame = false;     // no option: tests set it to check the frames skipped
    std::optional<std::array<int, 4>> safeArea; // --safe-area L,T,R,B insets in pixels
};

// Parses argv. On --help or a bad option it prints to the right stream and returns the exit code in
// `exitCode`; otherwise `exitCode` stays empty.
CommandLine ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode);

} // namespace App
