// The bounds shared by the float and integer ranges: whether a value lies inside, and clamping to them.
// Each range adds its own random pick.
#pragma once

#include "core/i_clampable.h"
#include "core/i_range.h"

namespace Utils {

template <class T> class BoundedRange : public IRange<T>, public IClampable<T> {
public:
    // Bounds are kept as given; callers keep min <= max.
    T min = 0;
    T max = 0;

    BoundedRange() = default;
    BoundedRange(T minValue, T maxValue) : min(minValue), max(maxValue) {}

    bool IsInRange(T value) const override { return min <= value && value <= max; }
    T ClampValue(T value) const override {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    void ClampValue(T* value) const override {
        if (value) *value = ClampValue(*value);
    }
};

} // namespace Utils
