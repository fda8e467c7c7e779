/*
 * Creates the cube texture lazily, once per GL context, and deletes it only while the context that
 * made it is current.
 */
#include "engine/render/cubemap.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

namespace engine {

Cubemap::~Cubemap() {
    if (handle_ && generation_ == GlContext::Generation() && GlContext::Available())
        glDeleteTextures(1, &handle_);
}

unsigned Cubemap::Handle() {
    if (generation_ == GlContext::Generation() && handle_) return handle_;
    generation_ = GlContext::Generation();
    // New storage has no picture yet, so the count restarts and users can see that a bake is
    // needed again.
    bakes_ = 0;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, handle_);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size_, size_, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // The minifying filter reads mipmaps, so the texture is incomplete for sampling until every
    // level exists.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    return handle_;
}

} // namespace engine
