/*
 * Turns the elapsed fraction of a camera blend into the incoming camera's weight, by one easing
 * formula per style.
 */
#include "engine/camera_rig/camera_blend.h"

#include <algorithm>

namespace engine {

float CameraBlendDefinition::Weight(float t) const {
    if (IsCut()) return 1.f;
    t = std::clamp(t, 0.f, 1.f);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseIn:
        return t * t;
    case CameraBlendStyle::EaseOut:
        return 1.f - (1.f - t) * (1.f - t);
    case CameraBlendStyle::EaseInOut:
        // Flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156.
        return t * t * (3.f - 2.f * t);
    }
    return t;
}

} // namespace engine
