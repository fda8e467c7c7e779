// What the generated track and the test arena are both built from: their palette, named mesh parts,
// a layer over a whole hierarchy, the water's material and the red barrier's look.
#pragma once

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Content {

// A pale warm track with coral and white kerbs over turquoise water.
namespace TrackPalette {
constexpr glm::vec4 kTrackLight{1.f, 0.88f, 0.76f, 1.f};
constexpr glm::vec4 kTrackDark{0.99f, 0.8f, 0.66f, 1.f};
constexpr glm::vec4 kTrackSide{0.93f, 0.62f, 0.5f, 1.f};
constexpr glm::vec4 kKerbCoral{1.f, 0.38f, 0.4f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kSurf{1.f, 1.f, 1.f, 0.75f};
constexpr glm::vec4 kWater{0.1f, 0.7f, 0.93f, 0.88f};
constexpr glm::vec4 kObstacleRed{0.96f, 0.22f, 0.32f, 1.f};
constexpr glm::vec4 kDark{0.16f, 0.16f, 0.22f, 1.f};
constexpr glm::vec4 kSand{1.f, 0.9f, 0.62f, 1.f};
constexpr glm::vec4 kTrunk{0.62f, 0.42f, 0.3f, 1.f};
constexpr glm::vec4 kLeaves{0.3f, 0.8f, 0.35f, 1.f};
constexpr glm::vec4 kLeavesLight{0.55f, 0.9f, 0.3f, 1.f};
} // namespace TrackPalette

engine::MeshRenderer* AddMesh(engine::Transform& parent, const std::string& name,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                              const glm::vec3& localPosition);

void SetLayer(engine::GameObject& root, int layer);

// One material for every stretch of water, so they all draw in one batch.
std::shared_ptr<engine::Material> WaterMaterial();

// A red barrier block of `size` standing on the ground: the bar, two white bands and its feet.
void AddBarrierLook(engine::Transform& parent, const glm::vec3& size);

} // namespace Content
