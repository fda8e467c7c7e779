/*
 * Allocates depth storage without filling it and sets filtering and comparison to suit how shaders
 * will sample it.
 */
#include "engine/render/depth_storage.h"

#include <epoxy/gl.h>

namespace engine {

void DefineDepthStorage(unsigned texture, int width, int height, DepthSampling sampling) {
    const bool comparison = sampling == DepthSampling::Comparison;
    // With comparison on, linear filtering blends the results of neighbouring depth tests. Plain
    // values use nearest, so that depths on either side of an edge are not averaged.
    const GLint filter = comparison ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, comparison ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    // A lookup passes where the reference depth is no greater than the stored one.
    if (comparison) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

} // namespace engine
