// Draws a whole character as one mesh: a RigMesh shared by every character of its look, each of its slots
// following one of this character's transforms (`slots[i]` for slot i; usually the bones, which must live
// as long as the renderer). A slot whose transform is switched off is not drawn. Rig renderers sharing a
// rig and a material are drawn in one instanced call; culling is by the whole character's box.
//
// `overlayColor` is mixed by its alpha over the parts the rig marks for the overlay, for this character
// alone (the aim highlight); the shared material's "_Color2" covers the other parts.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/render/material.h"
#include "engine/render/rig_mesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Transform;

class RigRenderer : public Behaviour, public BoundsSource {
public:
    std::shared_ptr<RigMesh> rig;
    std::shared_ptr<Material> material; // shared: the parts' colours and gloss are in the rig
    std::vector<Transform*> slots;
    glm::vec4 overlayColor{1.f, 1.f, 1.f, 0.f};
    bool castShadows = true;
    bool receiveShadows = true;

    Kind BoundsKind() const override { return Kind::Renderer; }
    // The box round every part that is shown.
    Bounds WorldBounds() const override;
    // Where one part of the rig is now (see RigMesh::FindPart).
    Bounds PartWorldBounds(int part) const;
    // The transform slot `slot` follows when it is set and switched on, else null.
    const Transform* ShownSlot(int slot) const;

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = static_cast<size_t>(-1); // kept by the renderer
};

} // namespace engine
