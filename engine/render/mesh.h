// Triangle mesh data on the CPU, uploaded to the GPU on first draw and again after MarkChanged.
// Winding: seen from the front a triangle runs clockwise (cross(b - a, c - a) points outwards).
#pragma once

#include "engine/core/bounds.h"
#include "engine/render/vertex_array.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f}; // v = 0 is the top row of a texture image
    glm::vec4 color{1.f};
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh& other) = default;
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return name_; }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();
    // Every triangle gets its own three vertices with the face normal: the faceted low-poly look.
    void MakeFlat();
    // Call after editing vertices or indices: bounds are recomputed and the GPU copy is refreshed.
    void MarkChanged();

    // The vertex array with vertices at attributes 0..3 (position, normal, uv, colour), uploaded if
    // needed. Needs a current context.
    unsigned VertexArray();
    unsigned IndexCount() const { return static_cast<unsigned>(indices.size()); }

private:
    std::string name_;
    Bounds bounds_;
    uint64_t version_ = 1;
    VertexArrayCopy gpu_;
};

} // namespace engine
