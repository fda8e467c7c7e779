/*
 * Stateless float arithmetic; the remaps divide by the width of the source range, so from1 and to1
 * must differ.
 */
#include "core/float_ex.h"

#include <cmath>

namespace Utils::FloatEx {

namespace {
float Clamp(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}
} // namespace

float Remap(float value, float from1, float to1, float from2, float to2, bool clamp) {
    const float r = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    return clamp ? Clamp(r, from2, to2) : r;
}

float Remap01(float value, float from1, float to1) {
    // Also works for a falling range: 2 between 10 and 0 gives -8 / -10 = 0.8.
    return Clamp((value - from1) / (to1 - from1), 0.f, 1.f);
}

bool InRange(float n, float bottom, float top) {
    return bottom <= n && n <= top;
}

float RoundTo(float f, float to) {
    // nearbyint rounds halves to even in the default rounding mode, which the game never changes.
    return std::nearbyint(f / to) * to;
}

bool Approx(float x, float y, float epsilon) {
    // Catches equal infinities, whose difference is NaN and would fail the test below.
    if (x == y) return true;
    // The constant 10 keeps a usable tolerance near zero: 0 and 0.005 with epsilon 0.001 allow
    // about 0.01.
    const float e = (std::abs(x) + std::abs(y) + 10.f) * epsilon;
    const float d = x - y;
    return -e < d && d < e;
}

} // namespace Utils::FloatEx
