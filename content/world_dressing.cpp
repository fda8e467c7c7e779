#include "content/world_dressing.h"

#include "content/part_library.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "world/grass_renderer.h"
#include "world/sky_setter.h"

#include <memory>

namespace Content {

namespace {

constexpr glm::vec4 kGrass{0.34f, 0.76f, 0.22f, 1.f};
constexpr int kReflectionSize = 32; // texels a face: reflections on low-poly shapes are soft anyway

const std::shared_ptr<engine::Mesh>& BladeMesh() {
    static const auto mesh = engine::MeshFactory::GrassBlade(0.12f, 0.45f, 3);
    return mesh;
}

// Grass grows well inside the sand, never at the water's edge: the normals the water reads leave it out.
const std::shared_ptr<engine::Material>& BladeMaterial() {
    static const auto material = [] {
        auto grass = std::make_shared<engine::Material>(*PartLibrary::Lit(kGrass));
        grass->name = "Grass";
        grass->SetOverrideTag("RenderType", "Grass");
        return grass;
    }();
    return material;
}

} // namespace

World::SkySetter* AddSky(engine::Transform& parent, const glm::vec4& bottom, const glm::vec4& top,
                         const glm::vec4& ambient) {
    auto* sky = engine::GameObject::Create("Sky", &parent)->AddComponent<World::SkySetter>();
    sky->SkyCacheMat = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
    sky->SkyCacheMat->name = "Sky";
    sky->SkyCacheCube = std::make_shared<engine::Cubemap>(kReflectionSize);
    sky->Bottom = bottom;
    sky->Top = top;
    sky->Ambient = ambient;
    return sky;
}

World::GrassRenderer* AddGrass(engine::Transform& parent, const glm::vec3& center, const glm::vec2& size,
                               float density) {
    engine::GameObject* patch = engine::GameObject::Create("Grass", &parent);
    patch->transform().SetLocalPosition(center);
    auto* grass = patch->AddComponent<World::GrassRenderer>();
    grass->Mesh = BladeMesh();
    grass->Material = BladeMaterial();
    // Scattering re-seeds the shared generator: a seed drawn from it keeps a run repeatable for its own
    // seed and different runs different.
    grass->Seed = static_cast<int>(engine::Random::Bits() & 0x7fffffffu);
    grass->Size = size;
    grass->Density = density;
    grass->RotationMin = {-12.f, 0.f, -12.f};
    grass->RotationMax = {12.f, 360.f, 12.f};
    grass->ScaleMin = {0.8f, 0.6f, 0.8f};
    grass->ScaleMax = {1.3f, 1.3f, 1.3f};
    return grass;
}

} // namespace Content
