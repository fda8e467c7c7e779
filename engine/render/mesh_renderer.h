// Draws a mesh with a material at its object's transform. `sharedMaterial` is the material as
// given (possibly used by many renderers); `material()` makes this renderer its own copy on first
// access and returns it from then on, so that a colour change touches this renderer alone.
// Renderers sharing one mesh and one shared material are drawn together in one instanced call.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <memory>

namespace engine {

class MeshRenderer : public Behaviour, public BoundsSource {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), sharedMaterial_(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, cloned from the shared material on first access; null when the
    // renderer has no material at all.
    Material* material();
    void SetMaterial(const Material& material); // becomes this renderer's instance
    bool HasMaterialInstance() const { return ownsInstance_; }

    Kind BoundsKind() const override { return Kind::Renderer; }
    Bounds WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = static_cast<size_t>(-1); // kept by the renderer

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownsInstance_ = false;
};

// Transforms a local box by a matrix into the world box that encloses it.
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);

} // namespace engine
