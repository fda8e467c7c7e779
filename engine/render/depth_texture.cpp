/*
 * Keeps a depth texture that is created on demand, remade in a new GL context, and replaced when
 * the copied size changes.
 */
#include "engine/render/depth_texture.h"

#include "engine/render/depth_storage.h"
#include "engine/render/gl_context.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

DepthTexture::~DepthTexture() {
    Release();
}

void DepthTexture::Release() {
    // A name from an earlier context may now belong to another object, so it is forgotten rather
    // than deleted.
    if (generation_ && generation_ == GlContext::Generation() && GlContext::Available())
        glDeleteTextures(1, &texture_);
    texture_ = 0;
    generation_ = 0;
}

unsigned DepthTexture::Handle() {
    if (generation_ == GlContext::Generation() && texture_) return texture_;
    texture_ = 0;
    generation_ = GlContext::Generation();
    glGenTextures(1, &texture_);
    DefineDepthStorage(texture_, width_, height_, DepthSampling::Values);
    return texture_;
}

void DepthTexture::CopyFromReadFramebuffer(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) {
        // Dropping the name makes Handle() below allocate storage at the new size. The copy itself
        // cannot resize a texture.
        Release();
        width_ = width;
        height_ = height;
    }
    glBindTexture(GL_TEXTURE_2D, Handle());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
}

} // namespace engine
