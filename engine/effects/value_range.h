// Start values of a particle: a constant or a uniform pick between two ends.
#pragma once

#include "engine/core/random.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A float drawn uniformly from min to max, both included; min == max is a constant.
struct FloatRange {
    float min = 0.f;
    float max = 0.f;

    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}

    bool IsConstant() const { return min == max; }
    // Draws from the shared generator only when there is a range to draw from.
    float Pick() const { return IsConstant() ? min : Random::Range(min, max); }
};

// An rgba colour picked between two colours by one uniform draw.
struct ColorRange {
    glm::vec4 min{1.f};
    glm::vec4 max{1.f};

    ColorRange() = default;
    ColorRange(const glm::vec4& constant) : min(constant), max(constant) {}
    ColorRange(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}

    bool IsConstant() const { return min == max; }
    glm::vec4 Pick() const { return IsConstant() ? min : glm::mix(min, max, Random::Value()); }
};

} // namespace engine
