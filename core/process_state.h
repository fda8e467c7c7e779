// The game's state that lives in the process rather than in a scene: the game controller's input
// lock, the singletons' cached instances and the input helper's last pointer position. A program
// that runs the game more than once (tests, benchmarks) resets it before and after each run.
#pragma once

namespace Kernel {

void ResetProcessState();

} // namespace Kernel
