/*
 * Turns argv into a CommandLine with CLI11. Options write straight into the struct's fields, so a
 * field's initial value is what an option left out means. Checks on a single value run inside the
 * parse; rules that join two options, or a size and its insets, run after it in the same try block
 * and are reported like any parse error.
 */
#include "app/command_line.h"

#include "content/rider_outfits.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace App {

namespace {

// Negative counts are refused, so the -1 in `frames` can only mean that the option was not given.
// The upper end still fits the int fields that share this check.
const CLI::Range kCount(0, 999'999'999);

// Without this an option that takes a value swallows the next option (`--data-dir --headless`).
const CLI::Validator kPathValue(
    [](std::string& text) -> std::string {
        if (text.empty()) return "must not be empty";
        // Only the first character counts, so `./-saves` passes where `-saves` does not.
        if (text.front() == '-')
            return "is \"" + text +
                   "\", which looks like an option; give a path (for a name that starts with " +
                   "a dash write ./" + text + ")";
        // An empty string is how a CLI11 validator says that the value passes.
        return {};
    },
    "PATH");

// CLI::Range lets NaN through: every comparison with it is false.
const CLI::Validator kFiniteNumber(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        // strtod stops at the first character it cannot read: for `12s` that is the `s`, so the
        // text is refused. Empty text stops at its terminator and needs its own test, and `1e999`
        // overflows to infinity, which isfinite catches.
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value))
            return "must be a number, not \"" + text + "\"";
        return {};
    },
    "NUMBER");

} // namespace

// Once `exitCode` is set the returned options may be only partly filled, so callers have to look
// at it before using them.
CommandLine ParseCommandLine(int argc, char** argv, std::optional<int>& exitCode) {
    CommandLine options;
    CLI::App cli{"Ride Hop: ride a carrier, steer, jump, grab the next one and reach the finish."};
    cli.add_flag("--headless", options.headless, "run without a window, as fast as the CPU allows");
    cli.add_option("--frames", options.frames, "stop after this many frames")->check(kCount);
    cli.add_option("--seed", options.seed, "seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "where saves go (default $XDG_DATA_HOME/ridehop)")
        ->check(kPathValue);
    cli.add_option("--level", options.level, "start at this level index instead of the saved one")
        ->check(kCount);
    cli.add_flag("--print-events", options.printEvents, "print one line per flow event on standard output");
    cli.add_flag("--verbose", options.verbose, "show debug log lines");
    // The name must match exactly, case included, unlike the names of --ads.
    cli.add_option("--outfit", options.outfit, "dress the rider in this outfit")
        ->check(CLI::IsMember(Content::RiderOutfitNames()));
    cli.add_flag("--console", options.console,
                 "offer the tuning console: the corner button or the ` key opens it (always on in --arena)");
    cli.add_flag("--arena", options.arena, "play the small test arena (its saves go to an \"arena\" folder)");
    cli.add_flag("--video-mode", options.videoMode,
                 "the video-recording mode: opening walk, kiss ending, no run-time carriers");
    // Kept so that --runs can name it in `needs`: `--runs 3` without --autoplay is an error.
    CLI::Option* autoplay =
        cli.add_flag("--autoplay", options.autoplay,
                     "let the bot play: level after level (the arena ends a second after its ending)");
    cli.add_option("--runs", options.runs, "with --autoplay, quit a second after this many level endings")
        ->check(kCount)
        ->needs(autoplay);
    const std::map<std::string, Kernel::Advertising::AdBackend> adBackends{
        {"instant", Kernel::Advertising::AdBackend::Instant},
        {"house", Kernel::Advertising::AdBackend::House},
        {"none", Kernel::Advertising::AdBackend::None}};
    // The transform swaps the typed name for its enum value before it is stored, so `House` and
    // `house` are the same. Left out, `ads` stays unset and RunGame picks the backend.
    cli.add_option(
           "--ads", options.ads,
           "ads: instant (every video there and watched at once), house (the game's own on-screen ads; "
           "the default in a window) or none (no video available)")
        ->transform(CLI::CheckedTransformer(adBackends, CLI::ignore_case));
    // Empty after the parse means that the option was not given.
    std::vector<int> size, safeArea;
    // The delimiter splits `540x960` into two values, and the range is checked on each side alone;
    // the limit on their product has to wait until both are known.
    cli.add_option("--size", size,
                   "window size in pixels, e.g. 540x960: each side " + std::to_string(kMinWindowSide) +
                       " to " + std::to_string(kMaxWindowSide) + ", at most " +
                       std::to_string(kMaxWindowPixels) + " pixels in all")
        ->delimiter('x')
        ->expected(2)
        ->type_name("WxH")
        ->check(CLI::Range(kMinWindowSide, kMaxWindowSide));
    CLI::Option* screenshot = cli.add_option("--screenshot", options.screenshot,
                                             "write the frame shown at --at seconds to this PNG and exit")
                                  ->check(kPathValue);
    // Both checks have to pass, and --at is refused without --screenshot.
    cli.add_option("--at", options.screenshotAt,
                   "seconds since the start of the --screenshot frame (0 to 36000)")
        ->check(kFiniteNumber & CLI::Range(0.0, 36000.0))
        ->needs(screenshot);
    cli.add_option("--safe-area", safeArea,
                   "simulate a notch: insets in pixels as LEFT,TOP,RIGHT,BOTTOM, leaving at least " +
                       std::to_string(kMinWindowSide) + " pixels each way")
        ->delimiter(',')
        ->expected(4)
        ->type_name("L,T,R,B")
        ->check(CLI::Range(0, kMaxWindowSide));
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            options.width = size[0];
            options.height = size[1];
            // 8192x2048 is exactly 16777216 pixels and passes; 8192x8192 has sides in range but
            // 67108864 pixels and is refused.
            if (int64_t{options.width} * options.height > kMaxWindowPixels)
                throw CLI::ValidationError(
                    "--size", "at most " + std::to_string(kMaxWindowPixels) + " pixels in all, not " +
                                  std::to_string(options.width) + "x" + std::to_string(options.height));
        }
        // This has to follow the --size block, because the insets are measured against the final
        // window. In the default width of 540, left and right insets of 476 together leave 64 and
        // pass; 477 leave 63 and fail.
        if (!safeArea.empty()) {
            options.safeArea = std::array<int, 4>{safeArea[0], safeArea[1], safeArea[2], safeArea[3]};
            if (options.width - safeArea[0] - safeArea[2] < kMinWindowSide ||
                options.height - safeArea[1] - safeArea[3] < kMinWindowSide)
                throw CLI::ValidationError("--safe-area",
                                           "must leave at least " + std::to_string(kMinWindowSide) +
                                               " pixels each way of the " + std::to_string(options.width) +
                                               "x" + std::to_string(options.height) + " window");
        }
        // RunGame sets up the screenshot only when it has a window, so this pair would otherwise
        // run to its end without writing a picture.
        if (!options.screenshot.empty() && options.headless)
            throw CLI::ValidationError("--screenshot", "needs a window; leave out --headless "
                                                       "(SDL_VIDEODRIVER=offscreen works without a display)");
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so its handler has to stand first. The exit call
        // prints the help and gives 0.
        exitCode = cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; the code it returns varies with the kind of error and
        // is dropped, so that a bad command line gives 2.
        cli.exit(e);
        exitCode = 2;
    }
    return options;
}

} // namespace App
