// Where content sits in a rectangle: nine ways.
#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower (measured down from the top).
inline glm::vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

} // namespace engine::ui
