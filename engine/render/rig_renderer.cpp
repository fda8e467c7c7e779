/*
 * Places a shared rig's boxes in the world through this character's transforms, and keeps the
 * component registered with the renderer while it is enabled. The whole box asks ShownSlot which
 * slots count, so unset and inactive ones do not enlarge it. A single part's box reads the
 * transform directly, so it is still found while its slot is switched off.
 */
#include "engine/render/rig_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

const Transform* RigRenderer::ShownSlot(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    const Transform* t = slots[static_cast<size_t>(slot)];
    return t && t->gameObject().ActiveInHierarchy() ? t : nullptr;
}

Bounds RigRenderer::WorldBounds() const {
    // A point at the renderer's own position, returned when there is no rig or no slot is shown.
    Bounds bounds(transform().Position(), glm::vec3(0.f));
    if (!rig) return bounds;
    bool first = true;
    for (int slot = 0; slot < rig->SlotCount(); ++slot) {
        const Transform* t = ShownSlot(slot);
        if (!t || !rig->SlotHasParts(slot)) continue;
        const Bounds b = TransformBounds(rig->SlotBounds(slot), t->LocalToWorldMatrix());
        // The first shown slot replaces that point, which would otherwise stretch the box.
        if (first)
            bounds = b;
        else
            bounds.Encapsulate(b);
        first = false;
    }
    return bounds;
}

Bounds RigRenderer::PartWorldBounds(int part) const {
    if (!rig || part < 0 || static_cast<size_t>(part) >= rig->Parts().size())
        return Bounds(transform().Position(), glm::vec3(0.f));
    const RigMesh::Part& p = rig->Parts()[static_cast<size_t>(part)];
    const Transform* t =
        p.slot < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(p.slot)] : nullptr;
    return t ? TransformBounds(p.bounds, t->LocalToWorldMatrix())
             : Bounds(transform().Position(), glm::vec3(0.f));
}

void RigRenderer::OnEnable() {
    Engine::Current().Service<Renderer>().Register(*this);
}

void RigRenderer::OnDisable() {
    // The renderer may already be gone, in which case there is nothing to leave.
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->Unregister(*this);
}

} // namespace engine
