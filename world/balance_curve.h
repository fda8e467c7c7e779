// A tuning value by level index: a ramp between `min` and `max` shaped by a curve over 0..1.
#pragma once

#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace World {

struct BalanceCurve {
    float min = 0;
    float max = 0;
    int minValue = 0;
    int maxValue = 0;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    float GetValue(float value) const {
        if (maxValue <= 0) return max;
        const float clamped = std::clamp(value, static_cast<float>(minValue), static_cast<float>(maxValue));
        // Divided by maxValue, not by the span: with minValue > 0 the lowest t is minValue / maxValue.
        const float t = clamped / static_cast<float>(maxValue);
        return min + curve.Evaluate(t) * (max - min);
    }
    // Rounded to the nearest integer, halves to the even neighbour.
    int GetIntValue(float value) const { return static_cast<int>(std::nearbyint(GetValue(value))); }
};

} // namespace World
