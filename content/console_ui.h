// The tuning console's canvas: a small button in the upper left corner that opens and closes it, the
// full-screen panel the command controls are laid out on in two columns, and the templates of a
// command's button and slider.
#pragma once

namespace Console {
class UAConsole;
}

namespace Content {

// `enabled`: the console shows its corner button and collects commands (--console, the arena).
Console::UAConsole* BuildConsoleUi(bool enabled);

} // namespace Content
