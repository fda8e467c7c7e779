// The meshes and materials the game's low-poly looks are built from, made once per shape and size
// and once per colour, so every renderer that uses the same pair draws in one instanced batch.
// The shared materials must not be edited in place: a renderer that needs its own colour takes its
// material() instance.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace Content {

class PartLibrary {
public:
    // A lit material of one colour (sRGB); `gloss` scales the sky reflection (0 for matte cloth).
    static std::shared_ptr<engine::Material> Lit(const glm::vec4& color, float gloss = 0.f);
    static std::shared_ptr<engine::Material> Unlit(const glm::vec4& color);

    static std::shared_ptr<engine::Mesh> RoundedBox(const glm::vec3& size, float radius);
    static std::shared_ptr<engine::Mesh> Box(const glm::vec3& size);
    static std::shared_ptr<engine::Mesh> Sphere(float radius);
    // Along y, `height` includes both caps.
    static std::shared_ptr<engine::Mesh> Capsule(float radius, float height);
    static std::shared_ptr<engine::Mesh> Cylinder(float radius, float height, int segments = 20);
    static std::shared_ptr<engine::Mesh> Cone(float radius, float height, int segments = 20);
};

} // namespace Content
