/*
 * Measures the curve by summing short chords, then maps a fraction of the total to a position or a
 * control point index. Both queries resample the whole curve through Distances on every call, so
 * edits to `points` count at once but each query costs a full pass.
 */
#include "world/spline_computer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace World {

namespace {
constexpr int kSamplesPerSegment = 16;
} // namespace

// Needs at least one point and a valid i. Missing neighbours at the ends are replaced by the end
// point itself, so the curve still passes through the first and last points.
glm::vec3 SplineComputer::Segment(size_t i, float t) const {
    const size_t last = points.size() - 1;
    const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
    const glm::vec3& p1 = points[i];
    const glm::vec3& p2 = points[std::min(i + 1, last)];
    const glm::vec3& p3 = points[std::min(i + 2, last)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

std::vector<double> SplineComputer::Distances() const {
    std::vector<double> at(points.size(), 0.0);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        double length = 0;
        glm::vec3 previous = points[i];
        for (int s = 1; s <= kSamplesPerSegment; ++s) {
            const glm::vec3 p = Segment(i, static_cast<float>(s) / kSamplesPerSegment);
            length += glm::distance(previous, p);
            previous = p;
        }
        at[i + 1] = at[i] + length;
    }
    return at;
}

double SplineComputer::Length() const {
    return points.empty() ? 0.0 : Distances().back();
}

glm::vec3 SplineComputer::Evaluate(double percent) const {
    if (points.empty()) return glm::vec3(0.f);
    if (points.size() == 1) return points[0];
    const std::vector<double> at = Distances();
    const double target = std::clamp(percent, 0.0, 1.0) * at.back();
    size_t i = 0;
    // Stops at the last segment so that i + 1 stays valid. With distances 0, 4, 10 and percent
    // 0.5, the target 5 falls in segment 1, at t = 1/6.
    while (i + 2 < at.size() && at[i + 1] < target)
        ++i;
    const double span = at[i + 1] - at[i];
    // Coincident points can give a zero span, which must not be divided by.
    const float t = span > 0 ? static_cast<float>((target - at[i]) / span) : 0.f;
    return Segment(i, t);
}

int SplineComputer::PointIndexAt(double percent) const {
    if (points.empty()) return -1;
    const std::vector<double> at = Distances();
    const double target = std::clamp(percent, 0.0, 1.0) * at.back();
    int best = 0;
    for (size_t i = 1; i < at.size(); ++i)
        if (std::abs(at[i] - target) < std::abs(at[best] - target)) best = static_cast<int>(i);
    return best;
}

} // namespace World
