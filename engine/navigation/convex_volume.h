// A vertical prism over a convex footprint: the space a blocking shape takes out of the walkable mesh.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

struct ConvexVolume {
    // Footprint corners as x, y, z triples (y unused), counter-clockwise seen from above.
    std::vector<float> footprint;
    float minY = 0.f;
    float maxY = 0.f;
    glm::vec2 minXZ{0.f};
    glm::vec2 maxXZ{0.f};

    // The smallest such prism holding every point; empty footprint for fewer than three distinct points.
    static ConvexVolume Enclosing(std::span<const glm::vec3> points);

    int CornerCount() const { return static_cast<int>(footprint.size() / 3); }
    bool OverlapsXZ(const glm::vec2& boxMin, const glm::vec2& boxMax) const;
};

} // namespace engine
