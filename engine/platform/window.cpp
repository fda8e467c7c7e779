/*
 * Creates an SDL window with an OpenGL 3.3 core context, then clears and presents its frames. Each
 * failure in Open goes through Close, which leaves both handles null.
 */
#include "engine/platform/window.h"

#include "engine/render/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <string>

namespace engine {

Window::~Window() {
    Close();
    // Video is shut down only if this window started it, and only after the window is gone.
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Defined only in sanitizer builds (support/sanitize): a process that has loaded a GL driver skips the
// leak checker's final scan, which Mesa's thread-local state can crash at exit.
extern "C" int ridehop_skip_leak_scan __attribute__((weak));

bool Window::Open(const std::string& title, int width, int height, std::string* error) {
    auto fail = [&](const std::string& what) {
        // The message is read before Close, whose own SDL calls could replace it.
        if (error) *error = what + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
        startedVideo_ = true;
    }

    // SDL reads these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail("cannot create an OpenGL 3.3 core context");
    // A weak symbol that nobody defines has a null address, so the address is tested before the
    // write.
    if (&ridehop_skip_leak_scan) ridehop_skip_leak_scan = 1;
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("cannot make the OpenGL context current");
    // Epoxy reports 3.3 as 33, so a 2.1 context gives 21 and is refused. The query needs a current
    // context.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        Close();
        return false;
    }
    GlContext::OnCreated();
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

void Window::Close() {
    if (context_) {
        // Called while the context still exists.
        GlContext::OnDestroyed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // Nulling both makes a second Close harmless, as when the destructor follows a failed Open.
    context_ = nullptr;
    window_ = nullptr;
}

void Window::Size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool Window::MakeCurrent() {
    return window_ && SDL_GL_MakeCurrent(window_, context_) == 0;
}

void Window::Clear(const glm::vec4& color) {
    int w, h;
    DrawableSize(w, h);
    // The viewport is in pixels, which can outnumber window units on a high-DPI display: 800 x 600
    // may be 1600 x 1200.
    glViewport(0, 0, w, h);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
