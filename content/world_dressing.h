// The dressing every level and the arena share: the sky object that paints the gradient sky, bakes its
// reflections and sets the ambient light, and tufts of grass on the land in the scenery.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Transform;
}
namespace World {
class GrassRenderer;
class SkySetter;
} // namespace World

namespace Content {

constexpr glm::vec4 kAmbientLight{0.66f, 0.68f, 0.76f, 1.f};

World::SkySetter* AddSky(engine::Transform& parent, const glm::vec4& bottom, const glm::vec4& top,
                         const glm::vec4& ambient = kAmbientLight);

// A patch of blades `size` across (x, z) centred at `center` in `parent`'s space, on ground at that
// height. Its seed is drawn from the shared generator.
World::GrassRenderer* AddGrass(engine::Transform& parent, const glm::vec3& center, const glm::vec2& size,
                               float density);

} // namespace Content
