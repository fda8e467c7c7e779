// An integer range; its random pick includes min and excludes max.
#pragma once

#include "core/i_clampable.h"
#include "core/i_range.h"

namespace Utils {

class IntRange : public IRange<int>, public IClampable<int> {
public:
    // Bounds are kept as given; callers keep min <= max.
    int min = 0;
    int max = 0;

    IntRange() = default;
    IntRange(int minValue, int maxValue) : min(minValue), max(maxValue) {}

    bool IsInRange(int value) const override;
    // Uniform from min (included) to max (excluded); min when they are equal.
    int Random() const override;
    int ClampValue(int value) const override;
    void ClampValue(int* value) const override;
};

} // namespace Utils
