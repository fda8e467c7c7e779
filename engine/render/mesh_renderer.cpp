/*
 * Keeps a mesh's material and world box, and holds the renderer in the Renderer's list while it is
 * enabled. One pointer, sharedMaterial_, serves for both the common material and the private copy;
 * ownsInstance_ tells which, so whatever sets one must set the other, or material() would hand out
 * the shared one for editing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

#include <cmath>

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsInstance_ = false;
}

Material* MeshRenderer::material() {
    if (!sharedMaterial_) return nullptr;
    if (!ownsInstance_) {
        sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
        sharedMaterial_->name += " (Instance)";
        ownsInstance_ = true;
    }
    return sharedMaterial_.get();
}

void MeshRenderer::SetMaterial(const Material& material) {
    sharedMaterial_ = std::make_shared<Material>(material);
    ownsInstance_ = true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    const glm::vec3 center = glm::vec3(m * glm::vec4(local.center, 1.f));
    glm::vec3 extents(0.f);
    // Absolute entries keep the box enclosing under rotation and mirroring: extents (2, 1, 1)
    // turned 90 degrees about z become (1, 2, 1).
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            extents[row] += std::abs(m[col][row]) * local.extents[col];
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return Bounds(transform().Position(), glm::vec3(0.f));
    return TransformBounds(mesh->LocalBounds(), transform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    Engine::Current().Service<Renderer>().Register(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->Unregister(*this);
}

} // namespace engine
