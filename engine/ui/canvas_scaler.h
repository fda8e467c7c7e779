// Scales a canvas with the screen from a reference resolution, matching its width, its height or a
// blend of both (0 = width, 1 = height, on a logarithmic scale so a blend treats growth and shrink alike).
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class CanvasScaler : public Behaviour {
public:
    glm::vec2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.f;

    float ScaleFactor(int screenWidth, int screenHeight) const;
};

} // namespace engine::ui
