// Easing curves: how a tween's progress from 0 to 1 maps to the share of the way covered.
#pragma once

#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A tween's default curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A curve of one's own: progress 0..1 in, share of the way out.
using EaseFunction = std::function<float(float)>;

// The curve's formula at `t`. Every curve gives 0 at 0 and 1 at 1; `t` outside 0..1 is not clamped, so
// callers that run past the end see the formula's own continuation.
float EaseValue(Ease ease, float t);

} // namespace engine
