/*
 * Opens a library through SDL and looks up its functions, keeping the last failure as text.
 */
#include "engine/platform/shared_library.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName), handle_(SDL_LoadObject(fileName)) {
    if (!handle_) error_ = "cannot open " + fileName_ + " (" + SDL_GetError() + ")";
}

void* SharedLibrary::FindSymbol(const char* symbol) {
    void* found = handle_ ? SDL_LoadFunction(handle_, symbol) : nullptr;
    // Skipped when the library never opened, which keeps the constructor's reason.
    if (!found && handle_) error_ = fileName_ + " has no " + symbol;
    return found;
}

} // namespace engine
