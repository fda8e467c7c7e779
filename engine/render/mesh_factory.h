// Meshes generated in code: the primitive shapes characters, obstacles and the world are built from.
// Every shape is centred on the origin unless said otherwise; sizes are in metres.
#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <span>

namespace engine {

enum class Shading { Smooth, Flat };

namespace MeshFactory {

std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.f));
std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size = glm::vec3(1.f), float radius = 0.1f,
                                 int segments = 3, Shading shading = Shading::Smooth);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                             Shading shading = Shading::Smooth);
// Along y; `height` is the full length including both caps.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 6,
                              Shading shading = Shading::Smooth);
// Along y, flat caps.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24,
                               Shading shading = Shading::Smooth);
// Base at y = -height / 2, apex at +height / 2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24,
                           Shading shading = Shading::Smooth);
// In the xz plane facing up, split into a grid of cells.
std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int cellsX = 1, int cellsZ = 1);
// A flat annulus in the xz plane facing up; u runs around the ring, v from the inner to the outer edge.
std::shared_ptr<Mesh> Ring(float innerRadius = 0.8f, float outerRadius = 1.f, int segments = 48);
// A round tube of `radius` along a path of two points or more, with closed ends: a rope, a hose. u runs
// along the path (`uPerMetre` per metre, so a tiled texture keeps its scale), v once around.
std::shared_ptr<Mesh> Tube(std::span<const glm::vec3> path, float radius = 0.05f, int sides = 10,
                           float uPerMetre = 1.f);
// A tapered, slightly bent blade standing on the origin, two-sided, darker at the root.
std::shared_ptr<Mesh> GrassBlade(float width = 0.08f, float height = 0.5f, int segments = 3);

} // namespace MeshFactory

} // namespace engine
