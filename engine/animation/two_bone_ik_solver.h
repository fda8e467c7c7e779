// Bends a chain of three transforms (upper bone, lower bone, end: shoulder, elbow, hand) so that the
// end reaches a target, with the middle joint bending toward a hint point.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Transform;

class TwoBoneIkSolver {
public:
    // Rotates `upper` and `lower` (world rotations; positions stay). A target out of reach stretches the
    // chain straight toward it; one closer than the bones allow folds it as far as it goes. The end's
    // own local rotation is kept. The bones must not be scaled unevenly.
    static void Solve(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                      const glm::vec3& hint);
};

} // namespace engine
