// Ride Hop's entry point.
#include "app/command_line.h"
#include "app/game_app.h"

// Ends at once with the parser's exit code if it set one, otherwise runs the game.
int main(int argc, char** argv) {
    std::optional<int> exitCode;
    const App::CommandLine options = App::ParseCommandLine(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    return App::RunGame(options);
}
