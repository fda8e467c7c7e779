/*
 * Assembles the finish from separate mesh objects, all placed directly under the given transform
 * in its local space. The floor strip, the post positions and the banner's length follow the track
 * width, while the heights and the banner's checks are fixed. Nothing is returned, so the parent
 * is the only handle on what was built.
 */
#include "content/finish_arch.h"

#include "content/part_library.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

#include <glm/vec4.hpp>
#include <string>

namespace Content {

namespace {

constexpr glm::vec4 kDark{0.16f, 0.16f, 0.22f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kArch{0.62f, 0.36f, 1.f, 1.f};
constexpr glm::vec4 kBanner{1.f, 0.84f, 0.2f, 1.f};

void AddMesh(engine::Transform& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
             std::shared_ptr<engine::Material> material, const glm::vec3& localPosition) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(localPosition);
    o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

} // namespace

void AddFinishArch(engine::Transform& t, float w) {
    constexpr int kColumns = 16, kRows = 2;
    // Sixteen tiles span the width exactly: for w = 8 a cell is 0.5, the columns centre from -3.75
    // to 3.75 and the rows at z -0.25 and 0.25.
    const float cell = w / kColumns;
    const auto square = PartLibrary::Box({cell, 0.02f, cell});
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            AddMesh(t, "Check", square, PartLibrary::Lit((row + col) % 2 ? kDark : kWhite),
                    {-w * 0.5f + cell * (col + 0.5f), 0.01f, cell * (row - kRows * 0.5f + 0.5f)});
    const float postHeight = 4.2f;
    for (const float side : {-1.f, 1.f})
        AddMesh(t, "Post", PartLibrary::Cylinder(0.22f, postHeight, 16), PartLibrary::Lit(kArch, 0.3f),
                {side * (w * 0.5f + 0.35f), postHeight * 0.5f, 0.f});
    AddMesh(t, "Banner", PartLibrary::RoundedBox({w + 1.2f, 0.9f, 0.3f}, 0.12f),
            PartLibrary::Lit(kBanner, 0.2f), {0.f, postHeight - 0.2f, 0.f});
    // Twelve checks span 4.8 metres whatever the track, so they fit the banner's w + 1.2 from w =
    // 3.6 up. Being 0.02 deeper than the banner, they show on both faces.
    for (int col = 0; col < 12; ++col)
        AddMesh(t, "BannerCheck", PartLibrary::Box({0.4f, 0.3f, 0.32f}),
                PartLibrary::Lit(col % 2 ? kDark : kWhite), {-2.2f + 0.4f * col, postHeight - 0.2f, 0.f});
}

} // namespace Content
