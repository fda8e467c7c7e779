/*
 * Collects paths, then reads the window's back buffer once in the render stage and writes that one
 * image to each of them. The read has to come before the buffers are swapped, after which the back
 * buffer's contents are undefined. The list is emptied whatever happens, so a failed shot is not
 * tried again.
 */
#include "engine/render/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

#include <SDL.h>
#include <cstring>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

void Screenshot::Capture(std::string path) {
    pending_.push_back(std::move(path));
}

void Screenshot::Render() {
    if (pending_.empty()) return;
    if (!GlContext::Available()) {
        Log::Warning("Screenshot: no OpenGL context, so no frame to write");
        pending_.clear();
        return;
    }
    const Image frame = ReadFrame();
    for (const std::string& path : pending_)
        if (WritePng(frame, path)) Log::Info("Screenshot written to " + path);
    pending_.clear();
}

Image Screenshot::ReadFrame() {
    if (!GlContext::Available()) return {};
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    // The empty image is refused by WritePng with a warning.
    if (width <= 0 || height <= 0) return {};
    Image image(width, height);
    std::vector<uint8_t> rows(image.rgba.size());
    // Framebuffer 0 is the window; without this an offscreen target left bound would be read.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL gives the bottom row first: at height 3, row 0 read goes to row 2 of the image.
        uint8_t* row = image.Pixel(0, height - 1 - y);
        std::memcpy(row, rows.data() + static_cast<size_t>(y) * stride, stride);
        // Drawing can leave other alpha values behind, which would make the PNG see-through.
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255; // the window is opaque
    }
    return image;
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Warning("Screenshot: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Warning("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine
