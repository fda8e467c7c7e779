// The triangles of a line renderer's ribbon, turned to face a camera, as arrays a renderer uploads.
//
// Two vertices per point (v = 0 and v = 1 across the ribbon), a closing pair when the line loops.
// Triangles wind counter-clockwise as the camera sees them.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class LineRenderer;

struct LineRibbon {
    std::vector<glm::vec3> positions; // world space
    std::vector<glm::vec2> uvs;       // with the material's texture scale and offset applied
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices; // three per triangle

    // Refills the arrays, keeping their storage. Fewer than two points give an empty ribbon.
    void Build(const LineRenderer& line, const glm::vec3& cameraPosition);
    bool Empty() const { return indices.empty(); }

private:
    std::vector<glm::vec3> points_; // scratch, kept between builds
    std::vector<float> distance_;
};

} // namespace engine
