/*
 * Builds vertex arrays and keeps a GPU copy of geometry in step with its version number. Bind is
 * meant to be called for each use: it makes the objects once per context generation, refills the
 * buffers only when the version differs, and leaves the array bound.
 */
#include "engine/render/vertex_array.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

namespace engine {

void MakeVertexArray(unsigned& vao, unsigned& vbo, unsigned& ebo, std::size_t stride,
                     std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    // Each attribute pointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so vbo
    // has to be bound before this loop.
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(a.offset));
    }
}

VertexArrayCopy::~VertexArrayCopy() {
    if (generation_ != 0 && generation_ == GlContext::Generation() && GlContext::Available()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
}

// The attributes and stride are read only when the array is made; later calls in the same context
// must pass the same layout.
unsigned VertexArrayCopy::Bind(std::size_t stride, std::initializer_list<VertexAttribute> attributes,
                               const void* vertices, std::size_t vertexBytes,
                               const std::vector<uint32_t>& indices, uint64_t version) {
    if (generation_ != GlContext::Generation()) {
        vao_ = vbo_ = ebo_ = 0; // names of a context that is gone
        uploadedVersion_ = 0;
    }
    if (vao_ == 0) {
        generation_ = GlContext::Generation();
        MakeVertexArray(vao_, vbo_, ebo_, stride, attributes);
    } else {
        glBindVertexArray(vao_);
    }
    // Zero stands for nothing uploaded, so versions must start above it. The vertex buffer is
    // rebound because, unlike the index buffer, it does not come back with the array.
    if (uploadedVersion_ != version) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        uploadedVersion_ = version;
    }
    return vao_;
}

} // namespace engine
