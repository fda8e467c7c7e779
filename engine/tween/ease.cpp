/*
 * Evaluates easing formulas without state: EaseValue picks one by enum, and the bounce and in-out
 * power curves share two helpers. In-out curves join two half-size pieces at t = 0.5, where both
 * give 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f; // overshoot of the back curves, about 10 %
// Each half of the in-out curve is scaled by 1/2, which would halve the overshoot; the larger
// factor brings it back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half mirrors the first: with power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2 * t, power) / 2 : 1 - std::pow(-2 * t + 2, power) / 2;
}

} // namespace

float EaseValue(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // The power alone would start at 2^-10, about 0.001, so the end point is returned exactly.
        return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // The max keeps the root real when t runs outside 0..1: at 1.1 the result is 1, not NaN.
        return 1 - std::sqrt(std::max(0.f, 1 - t * t));
    case Ease::OutCirc:
        return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                        : (std::sqrt(std::max(0.f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
    // Dips to about -0.1 near t = 0.42 before it rises, so the result leaves 0..1 even for t
    // within it.
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 + (kBack + 1) * std::pow(t - 1, 3.f) + kBack * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        // The decaying wave is not exactly 0 at the start, so both ends are returned as they are.
        if (t == 0 || t == 1) return t;
        return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
        if (t == 0 || t == 1) return t;
        return t < 0.5f
                   ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f))) / 2
                   : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f))) / 2 + 1;
    // The in curve is the out curve turned around in both time and value.
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // A value outside the enum falls back to linear.
    return t;
}

} // namespace engine
