/*
 * Drains SDL's event queue on each Poll and translates what the engine uses into input events,
 * ignoring the rest. Mouse and finger positions both pass through FromWindow, so they share one
 * coordinate system, and key names are lowered to match those from KeyNames::Canonical.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

InputEvent Make(InputEvent::Type type, glm::vec2 position = glm::vec2(0.f)) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

} // namespace

glm::vec2 SdlInput::FromWindow(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL measures y from the top, so it is flipped: in a window 600 high, y 100 becomes 500.
    return {x, static_cast<float>(h) - y};
}

void SdlInput::Poll(std::vector<InputEvent>& out) {
    SDL_Event ev;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    while (SDL_PollEvent(&ev)) {
        using T = InputEvent::Type;
        switch (ev.type) {
        case SDL_QUIT: out.push_back(Make(T::Quit)); break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the user and by the program alike.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                InputEvent e = Make(T::Resized);
                e.width = ev.window.data1;
                e.height = ev.window.data2;
                out.push_back(e);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Make(T::FocusGained));
            else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Make(T::FocusLost));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own; SDL's mouse copies of them would count twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(Make(ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                               FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(Make(T::PointerMove, FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y))));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const T type = ev.type == SDL_FINGERDOWN ? T::TouchDown : ev.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
            // SDL gives finger positions as fractions of the window, so they are scaled to its
            // size first: x 0.5 in a window 800 wide is 400.
            InputEvent e = Make(type, FromWindow(ev.tfinger.x * w, ev.tfinger.y * h));
            e.id = static_cast<int>(ev.tfinger.fingerId);
            out.push_back(e);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so holding a key yields a single KeyDown.
            if (ev.key.repeat) break;
            InputEvent e = Make(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
            // The name comes from the key code, not the scancode, so it follows the keyboard
            // layout.
            e.key = KeyName(ev.key.keysym.sym);
            out.push_back(e);
            break;
        }
        default: break;
        }
    }
}

} // namespace engine
