/*
 * Holds a piece of geometry as a local box or triangle list and hands it out as world-space
 * vertices with matching index triples.
 */
#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/transform.h"

#include <array>

namespace engine {

namespace {

// Corner i has x from bit 0, y from bit 1, z from bit 2.
constexpr std::array<int, 36> kBoxTriangles = {
    0, 2, 1, 1, 2, 3, // -z
    4, 5, 6, 5, 7, 6, // +z
    0, 4, 2, 2, 4, 6, // -x
    1, 3, 5, 3, 7, 5, // +x
    0, 1, 4, 1, 5, 4, // -y
    2, 6, 3, 3, 6, 7, // +y
};

} // namespace

void NavMeshSource::SetBox(const glm::vec3& boxCenter, const glm::vec3& boxSize) {
    // Stored triangles stay in place but are not read while the shape is a box.
    shape = Shape::Box;
    center = boxCenter;
    size = boxSize;
}

void NavMeshSource::SetTriangles(std::vector<glm::vec3> triangleVertices, std::vector<int> triangleIndices) {
    shape = Shape::Triangles;
    vertices = std::move(triangleVertices);
    indices = std::move(triangleIndices);
}

std::vector<glm::vec3> NavMeshSource::WorldVertices() const {
    std::vector<glm::vec3> out;
    const Transform& t = transform();
    if (shape == Shape::Box) {
        const glm::vec3 half = size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The corner order has to match kBoxTriangles: corner 5 has bits 0 and 2 set, so it
            // lies at +x, -y, +z.
            const glm::vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            out.push_back(t.TransformPoint(center + sign * half));
        }
        return out;
    }
    out.reserve(vertices.size());
    // Every vertex keeps its place, unused ones too, so the stored indices stay valid.
    for (const glm::vec3& v : vertices)
        out.push_back(t.TransformPoint(v));
    return out;
}

std::vector<int> NavMeshSource::TriangleIndices() const {
    if (shape == Shape::Box) return {kBoxTriangles.begin(), kBoxTriangles.end()};
    std::vector<int> out;
    const int count = static_cast<int>(vertices.size());
    // Adding to i instead of subtracting from the size keeps an empty list from wrapping around.
    // Of seven indices, the last is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

} // namespace engine
