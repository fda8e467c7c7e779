/*
 * Holds the operations that change a mesh as a whole and hand it to the GPU. Edits go to the CPU
 * vectors, MarkChanged then renews the bounds and raises the version, and VertexArray passes that
 * version along with the data.
 */
#include "engine/render/mesh.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    vertices = other.vertices;
    indices = other.indices;
    name_ = other.name_;
    bounds_ = other.bounds_;
    // Counts on from this mesh's own version instead of copying the other's, which could equal the
    // number this mesh last uploaded and so hide the change.
    ++version_;
    return *this;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts inside out so that the first vertex sets both corners; lowest() is needed because
    // min() is the smallest positive float.
    glm::vec3 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    bounds_.SetMinMax(mn, mx);
}

// Corners are copied out per triangle, so a quad of 4 vertices and 6 indices ends with 6 vertices.
// Vertices used by no triangle disappear, as do one or two leftover indices.
void Mesh::MakeFlat() {
    std::vector<Vertex> flat;
    flat.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A triangle without area has no direction to normalise, so it keeps its first corner's
        // normal.
        const glm::vec3 normal = len > 1e-12f ? n / len : a.normal;
        a.normal = b.normal = c.normal = normal;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    indices.resize(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint32_t>(i);
    MarkChanged();
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

unsigned Mesh::VertexArray() {
    // Each entry is attribute location, float count and byte offset, and has to match the Vertex
    // layout.
    return gpu_.Bind(sizeof(Vertex),
                     {{0, 3, offsetof(Vertex, position)},
                      {1, 3, offsetof(Vertex, normal)},
                      {2, 2, offsetof(Vertex, uv)},
                      {3, 4, offsetof(Vertex, color)}},
                     vertices.data(), vertices.size() * sizeof(Vertex), indices, version_);
}

} // namespace engine
