/*
 * Keeps a colour texture, an optional depth buffer and the framebuffer joining them, made on first
 * use rather than in the constructor, so that an object can exist before there is a context.
 * Handle, BindTarget and ReadPixels all go through Create, which remakes the GL objects after
 * Release, after a resize or when the context generation has changed.
 */
#include "engine/render/render_texture.h"

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits), format_(format) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // Names from an earlier context mean nothing in the present one and could belong to other
    // objects there, so they are deleted only within the generation that made them; otherwise they
    // are just forgotten.
    if (generation_ && generation_ == GlContext::Generation() && GlContext::Available()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    generation_ = 0;
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size returns early and so keeps the contents.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

void RenderTexture::Create() {
    if (generation_ == GlContext::Generation() && fbo_) return;
    fbo_ = color_ = depth_ = 0;
    generation_ = GlContext::Generation();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    const bool half = format_ == RenderTextureFormat::RGBAHalf;
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, width_, height_, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits_ > 24 ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT24,
                              width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("RenderTexture: the framebuffer is incomplete");
}

unsigned RenderTexture::Handle() {
    Create();
    return color_;
}

void RenderTexture::BindTarget() {
    Create();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

Image RenderTexture::ReadPixels() {
    Create();
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, to match the stride below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(image.rgba.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(width_) * 4;
    // GL returns the bottom row first and Image wants the top one first: at height 4, row 0 lands
    // in row 3.
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.Pixel(0, height_ - 1 - y), rows.data() + y * stride, stride);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

} // namespace engine
