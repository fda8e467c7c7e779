// Paints a UI draw list over the picture: straight-alpha blending, no depth, clip rectangles as
// scissors. The list is in screen units (Engine::ScreenWidth/Height, origin bottom left) and is
// scaled to the drawable's pixels, so it stays sharp on high-DPI displays.
#pragma once

#include "engine/render/image.h"
#include "engine/ui/ui_draw_list.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Shader;

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Paints into the bound framebuffer of `targetWidth` x `targetHeight` pixels; returns the number of
    // draw calls.
    int Paint(const ui::UiDrawList& list, int screenWidth, int screenHeight, int targetWidth,
              int targetHeight);

    // Forgets uploads of images that were not painted for a while (they may be gone).
    void EndFrame();

private:
    struct Upload {
        unsigned handle = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    unsigned ImageHandle(const Image& image);
    void Reset();

    std::unique_ptr<Shader> shader_;
    std::unordered_map<const Image*, Upload> uploads_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
    uint64_t generation_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine
