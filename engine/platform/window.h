// The desktop window and its OpenGL 3.3 core context.
#pragma once

#include <glm/vec4.hpp>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens a resizable window with a GL context; on failure returns false and says why in `error`.
    bool Open(const std::string& title, int width, int height, std::string* error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Size in window coordinates (what input events use) and in drawable pixels.
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    // True when swapping waits for the display; the loop then needs no sleep of its own.
    bool HasVsync() const { return vsync_; }

    // Makes this window's context the current one on this thread.
    bool MakeCurrent();
    void Clear(const glm::vec4& color);
    void Present();
    SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool startedVideo_ = false; // this window brought SDL's video up, so it takes it down
};

} // namespace engine
