// A GL vertex array over one vertex buffer of interleaved float attributes and one index buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// The GPU's copy of some geometry: a vertex array made in the current context and filled again whenever
// the geometry's version moves on. The names of a context that is gone are forgotten, not deleted. A copy
// of it starts without one.
class VertexArrayCopy {
public:
    VertexArrayCopy() = default;
    VertexArrayCopy(const VertexArrayCopy&) {}
    VertexArrayCopy& operator=(const VertexArrayCopy&) { return *this; }
    ~VertexArrayCopy();

    // Binds the array, made and filled first if needed, and returns it. Needs a current context.
    unsigned Bind(std::size_t stride, std::initializer_list<VertexAttribute> attributes, const void* vertices,
                  std::size_t vertexBytes, const std::vector<uint32_t>& indices, uint64_t version);

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    uint64_t generation_ = 0, uploadedVersion_ = 0;
};

} // namespace engine
