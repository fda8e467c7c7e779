// How a rope looks when it flicks from the rider's hand to a carrier and on its shop tile.
#pragma once

#include <glm/vec3.hpp>

namespace Models {

enum class RopePattern { Plain = 0, Striped = 1, Braided = 2, Dotted = 3 };

struct RopeLook {
    glm::vec3 primary{0.85f, 0.65f, 0.35f};
    glm::vec3 secondary{0.55f, 0.38f, 0.2f}; // the stripes, the second strand or the dots
    RopePattern pattern = RopePattern::Plain;
};

} // namespace Models
