/*
 * Masks and blends vectors one component at a time, keeping no state between calls.
 */
#include "core/vector3_ex.h"

#include <algorithm>

namespace Utils::Vector3Ex {

glm::vec3 Mask(const glm::vec3& v, const glm::vec3& mask) {
    return v * mask;
}

glm::vec3 InvMask(const glm::vec3& v, const glm::vec3& mask) {
    return v * (glm::vec3(1.f) - mask);
}

glm::vec3 Lerp(const glm::vec3& v, const glm::vec3& to, float t) {
    return v + (to - v) * std::clamp(t, 0.f, 1.f);
}

glm::vec3 SmoothStep(const glm::vec3& v, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // A t of 0.25 gives 0.0625 * 2.5 = 0.15625, behind the linear blend.
    const float s = t * t * (3.f - 2.f * t);
    return v + (to - v) * s;
}

} // namespace Utils::Vector3Ex
