// A float range for authored tuning values; its random pick includes both ends.
#pragma once

#include "core/i_clampable.h"
#include "core/i_range.h"

namespace Utils {

class Range : public IRange<float>, public IClampable<float> {
public:
    // Bounds are kept as given; callers keep min <= max.
    float min = 0;
    float max = 0;

    Range() = default;
    Range(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    bool IsInRange(float value) const override;
    // Uniform from min to max, both included.
    float Random() const override;
    float ClampValue(float value) const override;
    void ClampValue(float* value) const override;
};

} // namespace Utils
