// A GL vertex array over one vertex buffer of interleaved float attributes and one index buffer.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace engine {

struct VertexAttribute {
    unsigned location;
    int floats;         // how many floats the attribute has
    std::size_t offset; // bytes from the start of a vertex
};

// Makes the array and its two buffers, binds them and describes `attributes` of vertices `stride`
// bytes apart. The array stays bound. Needs a current context.
void MakeVertexArray(unsigned& vao, unsigned& vbo, unsigned& ebo, std::size_t stride,
                     std::initializer_list<VertexAttribute> attributes);

} // namespace engine
