// How the camera brain moves from one virtual camera to the next.
#pragma once

#include <string>

namespace engine {

enum class CameraBlendStyle { Cut, Linear, EaseIn, EaseOut, EaseInOut };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2.f; // seconds

    bool IsCut() const { return style == CameraBlendStyle::Cut || duration <= 0.f; }
    // The weight of the incoming camera at a fraction 0..1 of the blend.
    float Weight(float t) const;
};

// A blend for one pair of cameras, by object name; kAnyCamera on either side matches every camera.
struct CustomCameraBlend {
    static constexpr const char* kAnyCamera = "*";

    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

} // namespace engine
