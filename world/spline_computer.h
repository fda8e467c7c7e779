// A smooth path through control points (Catmull-Rom), measured by length.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace World {

class SplineComputer : public engine::Behaviour {
public:
    std::vector<glm::vec3> points; // control points in world space, in path order

    // The point at `percent` (0..1) of the path's length.
    glm::vec3 Evaluate(double percent) const;
    // The index of the control point nearest, along the path, to `percent` of its length.
    int PointIndexAt(double percent) const;
    double Length() const;

private:
    glm::vec3 Segment(size_t i, float t) const;
    // Cumulative length at each control point, sampled along the curve.
    std::vector<double> Distances() const;
};

} // namespace World
