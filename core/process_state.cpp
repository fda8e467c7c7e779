/*
 * Sets the input lock to false directly and has the other two holders forget theirs.
 */
#include "core/process_state.h"

#include "core/game_controller.h"
#include "core/input_ex.h"
#include "core/singleton.h"

namespace Kernel {

void ResetProcessState() {
    Controllers::GameController::INPUT_LOCK = false;
    SingletonCaches::ForgetAll();
    Utils::InputEx::ForgetLastPos();
}

} // namespace Kernel
