// Component-wise helpers on 3D vectors.
#pragma once

#include <glm/vec3.hpp>

namespace Utils::Vector3Ex {

// v * mask: keeps the components where mask is 1.
glm::vec3 Mask(const glm::vec3& v, const glm::vec3& mask);
// v * (1 - mask): drops the components where mask is 1.
glm::vec3 InvMask(const glm::vec3& v, const glm::vec3& mask);
// v + (to - v) * t, with t limited to [0, 1].
glm::vec3 Lerp(const glm::vec3& v, const glm::vec3& to, float t);
// Smooth-step (3t^2 - 2t^3, t limited to [0, 1]) of each component from v to `to`.
glm::vec3 SmoothStep(const glm::vec3& v, const glm::vec3& to, float t);

} // namespace Utils::Vector3Ex
