// The six planes of a view volume, for culling boxes.
#pragma once

#include "engine/core/bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Frustum {
    glm::vec4 planes[6]; // inside when dot(plane.xyz, p) + plane.w >= 0

    // From a projection times view matrix with depth from -1 to 1.
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;
};

} // namespace engine
