#include "app/command_line.h"

#include <CLI/CLI.hpp>

namespace App {

namespace {

const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        const bool digits =
            !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "must be a whole number from 0 up, not \"" + text + "\"";
    },
    "N");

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        exitCode = 2;
    }
    return options;
}

} // namespace App
