/*
 * Small helpers that assemble scenery from child objects with a mesh and a material. AddMesh is
 * the building block, and the barrier is composed from it with all its measures scaled from the
 * requested size.
 */
#include "content/scenery_parts.h"

#include "content/part_library.h"

#include <utility>

namespace Content {

engine::MeshRenderer* AddMesh(engine::Transform& parent, const std::string& name,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                              const glm::vec3& localPosition) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(localPosition);
    return o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Reaches only the objects present at the time of the call, so it belongs after the hierarchy is
// complete.
void SetLayer(engine::GameObject& root, int layer) {
    root.ForEachInHierarchy([layer](engine::GameObject& o) { o.layer = layer; });
}

// Every caller shares this one instance, so changing a property on it changes all the water.
std::shared_ptr<engine::Material> WaterMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Water);
        m->name = "Water";
        m->SetMainColor(TrackPalette::kWater);
        m->SetFloat("_FoamDistance", 0.5f);
        return m;
    }();
    return material;
}

// For a height of 1 the bar spans 0.18 to 0.98 and the feet 0 to 0.22, so they overlap slightly
// and leave no gap.
void AddBarrierLook(engine::Transform& parent, const glm::vec3& size) {
    AddMesh(parent, "Barrier", PartLibrary::RoundedBox({size.x, size.y * 0.8f, size.z * 0.6f}, 0.1f),
            PartLibrary::Lit(TrackPalette::kObstacleRed, 0.3f), {0.f, size.y * 0.58f, 0.f});
    // The bands are a little wider and deeper than the bar (0.64 against 0.6 of the depth), so
    // their faces stand proud of it instead of flickering in the same plane.
    for (const float y : {0.42f, 0.74f})
        AddMesh(parent, "Band",
                PartLibrary::RoundedBox({size.x * 1.01f, size.y * 0.1f, size.z * 0.64f}, 0.03f),
                PartLibrary::Lit(TrackPalette::kWhite), {0.f, size.y * y, 0.f});
    for (const float side : {-1.f, 1.f})
        AddMesh(parent, "Foot", PartLibrary::RoundedBox({0.3f, size.y * 0.22f, size.z}, 0.06f),
                PartLibrary::Lit(TrackPalette::kDark), {side * size.x * 0.38f, size.y * 0.11f, 0.f});
}

} // namespace Content
