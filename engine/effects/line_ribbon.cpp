/*
 * Builds a camera-facing strip from a line's points. It fetches them in world space, measures the
 * running length, then places two vertices per point on either side of the line and joins
 * neighbouring pairs with two triangles. The scratch arrays are overwritten by each Build.
 */
#include "engine/effects/line_ribbon.h"

#include "engine/effects/line_renderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Compared with a squared length, so vectors up to about 0.0001 long take the fallback.
constexpr float kTiny = 1e-8f;

glm::vec3 NormalizedOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > kTiny ? v / std::sqrt(len2) : fallback;
}

} // namespace

void LineRibbon::Build(const LineRenderer& line, const glm::vec3& cameraPosition) {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();

    std::vector<glm::vec3>& points = points_;
    line.GetWorldPositions(points);
    const bool closed = line.loop && points.size() >= 3;
    // Repeating the first point gives the seam its own vertex pair, so u and colour can reach
    // their end values there.
    if (closed) points.push_back(points.front());
    const size_t count = points.size();
    if (count < 2) return;

    std::vector<float>& distance = distance_;
    distance.assign(count, 0.f);
    for (size_t i = 1; i < count; ++i)
        distance[i] = distance[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = distance.back();

    const LineMaterial& mat = line.material;
    glm::vec3 tangent(1.f, 0.f, 0.f);
    glm::vec3 side(0.f, 1.f, 0.f);
    for (size_t i = 0; i < count; ++i) {
        // A closed line's first and last points are one joint, so both take the joint's tangent.
        const glm::vec3& prev = i > 0 ? points[i - 1] : (closed ? points[count - 2] : points[i]);
        const glm::vec3& next = i + 1 < count ? points[i + 1] : (closed ? points[1] : points[i]);
        tangent = NormalizedOr(next - prev, tangent);
        // With the camera in line with the tangent the cross product vanishes, and the previous
        // point's side is kept.
        side = NormalizedOr(glm::cross(tangent, cameraPosition - points[i]), side);

        // When all points coincide, t is spaced by index instead of dividing by zero.
        const float t =
            total > 0.f ? distance[i] / total : static_cast<float>(i) / static_cast<float>(count - 1);
        const float half = 0.5f * line.WidthAt(t);
        const float u = line.textureMode == LineTextureMode::Stretch ? t : distance[i];
        const glm::vec4 color = glm::mix(line.startColor, line.endColor, t);

        positions.push_back(points[i] - side * half);
        positions.push_back(points[i] + side * half);
        uvs.push_back(glm::vec2(u, 0.f) * mat.textureScale + mat.textureOffset);
        uvs.push_back(glm::vec2(u, 1.f) * mat.textureScale + mat.textureOffset);
        colors.push_back(color);
        colors.push_back(color);
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // Segment 1 uses vertices 2 to 5, as triangles 2 4 3 and 3 4 5.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
}

} // namespace engine
