/*
 * Blends the width and height ratios as powers of two.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Ratios 2 and 0.5 at match 0.5 have logarithms 1 and -1, which blend to 0: factor 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace engine::ui
