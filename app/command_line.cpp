#include "app/command_line.h"

#include "content/rider_outfits.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace App {

namespace {

const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        const bool digits =
            !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "must be a whole number from 0 up, not \"" + text + "\"";
    },
    "N");

// "<number>x<number>" (a window size) or "<n>,<n>,<n>,<n>" (insets): whole numbers split by `separator`.
bool ParseNumbers(const std::string& text, char separator, size_t count, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (out.size() < count) {
        const size_t end = text.find(separator, start);
        const std::string part =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out.push_back(std::stoi(part));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out.size() == count && text.find(separator, start) == std::string::npos;
}

} // namespace

CommandLine ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode) {
    CommandLine options;
    CLI::App cli{"Ride Hop: ride a carrier, steer, jump, grab the next one and reach the finish."};
    cli.add_flag("--headless", options.headless, "run without a window, as fast as the CPU allows");
    cli.add_option("--frames", options.frames, "stop after this many frames")->check(kWholeNumber);
    cli.add_option("--seed", options.seed, "seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "where saves go (default $XDG_DATA_HOME/ridehop)");
    cli.add_option("--level", options.level, "start at this level index instead of the saved one")
        ->check(kWholeNumber);
    cli.add_flag("--print-events", options.printEvents, "print one line per flow event on standard output");
    cli.add_flag("--verbose", options.verbose, "show debug log lines");
    cli.add_option("--outfit", options.outfit, "dress the rider in this outfit")
        ->check(CLI::IsMember(Content::RiderOutfitNames()));
    cli.add_flag("--console", options.console,
                 "offer the tuning console: the corner button or the ` key opens it (always on in --arena)");
    cli.add_flag("--arena", options.arena, "play the small test arena (its saves go to an \"arena\" folder)");
    cli.add_flag("--video-mode", options.videoMode,
                 "the video-recording mode: opening walk, kiss ending, no run-time carriers");
    cli.add_flag("--autoplay", options.autoplay,
                 "let the bot play: level after level (the arena ends a second after its ending)");
    cli.add_option("--runs", options.runs, "with --autoplay, quit a second after this many level endings")
        ->check(kWholeNumber);
    std::string size, safeArea;
    cli.add_option("--size", size, "window size in pixels, e.g. 540x960");
    cli.add_option("--screenshot", options.screenshot,
                   "write the frame shown at --at seconds to this PNG and exit");
    cli.add_option("--at", options.screenshotAt, "seconds since the start of the --screenshot frame")
        ->check(CLI::Range(0.0, 36000.0));
    cli.add_option("--safe-area", safeArea, "simulate a notch: insets in pixels as LEFT,TOP,RIGHT,BOTTOM");
    try {
        cli.parse(argc, argv);
        std::vector<int> numbers;
        if (!size.empty()) {
            if (!ParseNumbers(size, 'x', 2, numbers) || numbers[0] < 64 || numbers[1] < 64)
                throw CLI::ValidationError("--size",
                                           "must be WIDTHxHEIGHT of at least 64x64, not \"" + size + "\"");
            options.width = numbers[0];
            options.height = numbers[1];
        }
        if (!safeArea.empty()) {
            if (!ParseNumbers(safeArea, ',', 4, numbers))
                throw CLI::ValidationError("--safe-area",
                                           "must be four whole numbers LEFT,TOP,RIGHT,BOTTOM, not \"" +
                                               safeArea + "\"");
            options.safeArea = std::array<int, 4>{numbers[0], numbers[1], numbers[2], numbers[3]};
        }
        if (!options.screenshot.empty() && options.headless)
            throw CLI::ValidationError("--screenshot", "needs a window; leave out --headless "
                                                       "(SDL_VIDEODRIVER=offscreen works without a display)");
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        exitCode = 2;
    }
    return options;
}

} // namespace App
