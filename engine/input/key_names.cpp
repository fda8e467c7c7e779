/*
 * Converts a key name written in any case to the lower-case form of SDL's own name, going from
 * name to key code and back, so "ESCAPE" becomes "escape".
 */
#include "engine/input/key_names.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace engine::KeyNames {

std::optional<std::string> Canonical(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    // Unknown names give none instead of an unmatchable string.
    if (key == SDLK_UNKNOWN) return std::nullopt;
    std::string canonical = SDL_GetKeyName(key);
    if (canonical.empty()) return std::nullopt;
    std::transform(canonical.begin(), canonical.end(), canonical.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return canonical;
}

} // namespace engine::KeyNames
