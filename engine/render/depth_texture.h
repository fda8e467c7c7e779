// A copy of a camera's depth buffer, as a texture shaders sample: the depth-texture mode's output.
// Values are the window's depth (0 near .. 1 far, not linear).
#pragma once

#include "engine/render/texture.h"

#include <cstdint>

namespace engine {

class DepthTexture : public Texture {
public:
    DepthTexture() = default;
    ~DepthTexture() override;
    DepthTexture(const DepthTexture&) = delete;
    DepthTexture& operator=(const DepthTexture&) = delete;

    unsigned Handle() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool BottomRowFirst() const override { return true; }

    // Copies the depth of the framebuffer bound for reading, width x height from its corner, resizing
    // as needed. Needs a current context.
    void CopyFromReadFramebuffer(int width, int height);

private:
    void Release();

    int width_ = 1, height_ = 1;
    unsigned texture_ = 0;
    uint64_t generation_ = 0;
};

} // namespace engine
