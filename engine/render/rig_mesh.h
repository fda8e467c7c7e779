// The rigid parts of a character merged into one mesh, made once per look and shared by every character
// that wears it. Each vertex follows one of the rig's slots (a transform per character: a bone, say) and
// carries its part's colour and gloss, so a whole character is one mesh with one material, and all the
// characters of a look draw in one instanced call whose slot matrices the GPU fetches per vertex.
//
// Parts must be opaque. A part may be marked for the overlay: a RigRenderer's overlay colour is mixed over
// those parts only (as a material's "_Color2" is over a mesh renderer's mesh).
#pragma once

#include "engine/core/bounds.h"
#include "engine/render/mesh.h"
#include "engine/render/vertex_array.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RigVertex {
    glm::vec3 position{0.f}; // in the slot's frame
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec4 color{1.f};   // the part's colour times the mesh's vertex colour
    glm::vec4 surface{0.f}; // x the slot, y the sky reflection (a Lit "_Reflection"), z 1 under the overlay
};

class RigMesh {
public:
    struct Part {
        std::string name;
        int slot = 0;
        Bounds bounds; // in the slot's frame
        uint32_t firstVertex = 0, vertexCount = 0;
    };

    // Adds `mesh` placed in slot `slot`'s frame by `partToSlot`, in `color` (sRGB) mirroring the sky by
    // `reflection`; returns the part's index.
    int AddPart(std::string name, const Mesh& mesh, int slot, const glm::mat4& partToSlot,
                const glm::vec4& color, float reflection, bool overlay = false);

    int SlotCount() const { return static_cast<int>(slotBounds_.size()); }
    // What the slot's parts fill in its frame; empty (zero extents at the origin) for a slot without parts.
    const Bounds& SlotBounds(int slot) const { return slotBounds_[static_cast<size_t>(slot)]; }
    bool SlotHasParts(int slot) const { return slotHasParts_[static_cast<size_t>(slot)] != 0; }
    const std::vector<Part>& Parts() const { return parts_; }
    // The index of the first part of that name, or -1.
    int FindPart(std::string_view name) const;

    const std::vector<RigVertex>& Vertices() const { return vertices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    unsigned IndexCount() const { return static_cast<unsigned>(indices_.size()); }
    // The vertex array with attributes 0 position, 1 normal, 3 colour, 9 surface, uploaded if needed.
    // Needs a current context.
    unsigned VertexArray();

private:
    std::vector<RigVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Part> parts_;
    std::vector<Bounds> slotBounds_;
    std::vector<char> slotHasParts_;
    uint64_t version_ = 1;
    VertexArrayCopy gpu_;
};

} // namespace engine
