#include "core/int_range.h"

#include "engine/core/random.h"

namespace Utils {

bool IntRange::IsInRange(int value) const {
    return min <= value && value <= max;
}

int IntRange::Random() const {
    return engine::Random::Range(min, max);
}

int IntRange::ClampValue(int value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

void IntRange::ClampValue(int* value) const {
    if (value) *value = ClampValue(*value);
}

} // namespace Utils
