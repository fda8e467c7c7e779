#include "core/range.h"

#include "engine/core/random.h"

namespace Utils {

bool Range::IsInRange(float value) const {
    return min <= value && value <= max;
}

float Range::Random() const {
    return engine::Random::Range(min, max);
}

float Range::ClampValue(float value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

void Range::ClampValue(float* value) const {
    if (value) *value = ClampValue(*value);
}

} // namespace Utils
