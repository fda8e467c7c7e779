/*
 * Extracts clip planes from a matrix and tests boxes against them one plane at a time.
 */
#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m); // rows of m
    Frustum f;
    // Clip space keeps -w <= x, or w + x >= 0, so adding the rows gives the left plane. The other
    // five follow likewise.
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    for (glm::vec4& p : f.planes)
        p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The box's half-size along the normal. A box is rejected only when its nearest corner is
        // outside, so one near a frustum corner may pass without being visible.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0.f) return false;
    }
    return true;
}

} // namespace engine
