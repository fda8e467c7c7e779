/*
 * Bakes part meshes into common vertex and index lists, growing a box per slot as they arrive, and
 * passes the lists to the GPU on request. Each addition raises the version that goes with the data
 * when the vertex array is bound. Parts are only appended, so an index returned earlier keeps its
 * meaning.
 */
#include "engine/render/rig_mesh.h"

#include "engine/render/mesh_renderer.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

int RigMesh::AddPart(std::string name, const Mesh& mesh, int slot, const glm::mat4& partToSlot,
                     const glm::vec4& color, float reflection, bool overlay) {
    // Slots may arrive in any order, but never negative: slot 5 on an empty rig makes six, of
    // which 0 to 4 stay without parts.
    if (slot >= SlotCount()) {
        slotBounds_.resize(static_cast<size_t>(slot) + 1);
        slotHasParts_.resize(static_cast<size_t>(slot) + 1, 0);
    }
    // Normals go through the cofactor of the placement, as the mesh shader takes them through the model's.
    const glm::mat3 m(partToSlot);
    // Under a scale of (2, 1, 1) the cofactor is diag(1, 2, 2), which tilts a normal (1, 1, 0) to
    // (1, 2, 0), still square to the stretched surface.
    const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // A mirroring placement has a negative determinant, which would turn the cofactor's normals
    // inwards.
    const float handedness = glm::dot(m[0], glm::cross(m[1], m[2])) < 0.f ? -1.f : 1.f;
    const auto first = static_cast<uint32_t>(vertices_.size());
    const glm::vec4 surface(static_cast<float>(slot), reflection, overlay ? 1.f : 0.f, 0.f);
    for (const Vertex& v : mesh.vertices) {
        const glm::vec3 n = cofactor * v.normal * handedness;
        // A flattening placement can leave a normal without length; the mesh's own is kept then,
        // avoiding a division by zero.
        const float length = glm::length(n);
        vertices_.push_back({glm::vec3(partToSlot * glm::vec4(v.position, 1.f)),
                             length > 0.f ? n / length : v.normal, color * v.color, surface});
    }
    // Mesh indices count from zero, so index 2 of a part starting at vertex 24 becomes 26.
    for (const uint32_t i : mesh.indices)
        indices_.push_back(first + i);

    Part part{std::move(name), slot, TransformBounds(mesh.LocalBounds(), partToSlot), first,
              static_cast<uint32_t>(mesh.vertices.size())};
    Bounds& slotBounds = slotBounds_[static_cast<size_t>(slot)];
    // The first part replaces the default box; encapsulating it would draw the origin in.
    if (slotHasParts_[static_cast<size_t>(slot)])
        slotBounds.Encapsulate(part.bounds);
    else
        slotBounds = part.bounds;
    slotHasParts_[static_cast<size_t>(slot)] = 1;
    parts_.push_back(std::move(part));
    ++version_;
    return static_cast<int>(parts_.size()) - 1;
}

int RigMesh::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == name) return static_cast<int>(i);
    return -1;
}

unsigned RigMesh::VertexArray() {
    return gpu_.Bind(sizeof(RigVertex),
                     {{0, 3, offsetof(RigVertex, position)},
                      {1, 3, offsetof(RigVertex, normal)},
                      {3, 4, offsetof(RigVertex, color)},
                      {9, 4, offsetof(RigVertex, surface)}},
                     vertices_.data(), vertices_.size() * sizeof(RigVertex), indices_, version_);
}

} // namespace engine
