// An offscreen target with a colour texture and a depth buffer: item thumbnails, the normals pass.
#pragma once

#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <cstdint>

namespace engine {

enum class RenderTextureFormat { RGBA8, RGBAHalf };

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::RGBA8);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // Changes the size; the contents are lost.
    void Resize(int width, int height);

    unsigned Handle() override; // the colour texture
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool BottomRowFirst() const override { return true; }
    int DepthBits() const { return depthBits_; }

    // Binds the framebuffer for drawing and sets the viewport to the whole texture.
    void BindTarget();
    // The colour contents as an image, first row at the top. Needs a current context.
    Image ReadPixels();

private:
    void Create();
    void Release();

    int width_, height_, depthBits_;
    RenderTextureFormat format_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    uint64_t generation_ = 0;
};

} // namespace engine
