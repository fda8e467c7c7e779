// Input from SDL: the left mouse button and the first touch are the pointer; window events pass through.
#pragma once

#include "engine/input/input_event.h"

struct SDL_Window;

namespace engine {

class SdlInput : public InputBackend {
public:
    explicit SdlInput(SDL_Window* window) : window_(window) {}
    void Poll(std::vector<InputEvent>& out) override;

private:
    glm::vec2 FromWindow(float x, float y) const; // top-left pixels to bottom-left pixels
    SDL_Window* window_;
};

} // namespace engine
