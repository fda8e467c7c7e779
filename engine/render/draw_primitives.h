// Plain data other modules hand to the renderer: camera-facing quads (particles) and ribbons (lines,
// trails) in world space.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Laid out as the GPU reads it: do not reorder.
struct Billboard {
    glm::vec3 position{0.f};
    float size = 1.f; // metres, edge of the square
    glm::vec4 color{1.f};
    float rotation = 0.f; // degrees, counter-clockwise as seen by the camera
};

struct RibbonVertex {
    glm::vec3 position{0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};
};

} // namespace engine
