// An axis-aligned rectangle: x, y of the lower-left corner, width and height.
#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

// The edges are derived from corner plus size, so moving x or y shifts the whole rectangle.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on a shared edge is in both neighbours.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;

    static UiRect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const glm::vec2 lo(std::max(a.x, b.x), std::max(a.y, b.y));
        const glm::vec2 hi(std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height));
        // Rectangles that do not overlap give size zero, not a negative one: spans 0 to 10 and 20
        // to 30 give lo 20, hi 10, width 0.
        return FromMinMax(lo, glm::max(lo, hi));
    }
};

} // namespace engine::ui
