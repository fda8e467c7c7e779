/*
 * Reduces a cloud of points to an upright convex prism and tests its bounds against a box.
 * Enclosing drops each point onto the (x, z) plane while tracking the height range, lets Hull find
 * the corners, then stores them as triples along with their bounds. OverlapsXZ reads those bounds
 * afterwards, so they must stay in step with the footprint.
 */
#include "engine/navigation/convex_volume.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {

float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain over (x, z); collinear points are dropped.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // std::unique removes neighbours only, so it depends on the sort above.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return {};
    std::vector<glm::vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (const glm::vec2& p : pts) {
        // A middle point is popped unless the chain turns left there: for (0,0), (1,1), (2,2) the
        // cross product is 0 and (1,1) goes.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f)
            --k;
        hull[k++] = p;
    }
    // The way back starts from the last point, already on the chain; `lower` keeps the first
    // pass's corners from being popped.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f)
            --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the repeated corner is cut off.
    hull.resize(k - 1);
    return hull.size() >= 3 ? hull : std::vector<glm::vec2>{};
}

} // namespace

ConvexVolume ConvexVolume::Enclosing(std::span<const glm::vec3> points) {
    ConvexVolume volume;
    if (points.empty()) return volume;
    std::vector<glm::vec2> flat;
    flat.reserve(points.size());
    volume.minY = volume.maxY = points[0].y;
    for (const glm::vec3& p : points) {
        flat.emplace_back(p.x, p.z);
        volume.minY = std::min(volume.minY, p.y);
        volume.maxY = std::max(volume.maxY, p.y);
    }
    const std::vector<glm::vec2> hull = Hull(std::move(flat));
    // Points all on one line end here too, with the height range set but no footprint, which
    // OverlapsXZ tests first.
    if (hull.empty()) return volume;
    volume.minXZ = volume.maxXZ = hull[0];
    for (const glm::vec2& p : hull) {
        volume.footprint.insert(volume.footprint.end(), {p.x, 0.f, p.y});
        volume.minXZ = glm::min(volume.minXZ, p);
        volume.maxXZ = glm::max(volume.maxXZ, p);
    }
    return volume;
}

bool ConvexVolume::OverlapsXZ(const glm::vec2& boxMin, const glm::vec2& boxMax) const {
    return !footprint.empty() && minXZ.x <= boxMax.x && maxXZ.x >= boxMin.x && minXZ.y <= boxMax.y &&
           maxXZ.y >= boxMin.y;
}

} // namespace engine
