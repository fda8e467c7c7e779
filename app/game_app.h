// Sets up and runs the game: data directory, catalogue, engine, window or headless loop.
#pragma once

#include "app/command_line.h"

namespace App {

// Returns the process exit code.
int RunGame(const CommandLine& options);

} // namespace App
