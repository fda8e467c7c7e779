// The camera brain, on the object of the real camera: each frame it shows the virtual camera of
// highest priority, blending from the previous one when that changes, and writes the result to its
// object's transform and to the Camera's field of view.
//
// It is stepped by the CameraRig service after LateUpdate and before rendering, so screen and world
// conversions on the camera later in the frame see this frame's pose. By default it runs on real
// time: the game freezes and slows its time scale at key moments, and cameras must still move then.
#pragma once

#include "engine/camera_rig/camera_blend.h"
#include "engine/camera_rig/camera_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class VirtualCamera;

class CameraBrain : public Behaviour {
public:
    CameraBlendDefinition defaultBlend{CameraBlendStyle::EaseInOut, 2.f};
    // Searched before the default: an exact pair first, then "from, any camera", then "any camera, to".
    std::vector<CustomCameraBlend> customBlends;
    bool ignoreTimeScale = true; // off: damping, noise and blends follow scaled game time
    // Raised when the shown camera changes: (incoming, outgoing); outgoing is null for the first one.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // The camera shown, or being blended to; null when no virtual camera is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blend_.has_value(); }
    // 0..1 through the current blend, 1 when not blending.
    float BlendProgress() const;
    // What was last written to the camera.
    const CameraState& Output() const { return output_; }

    // The blend used from one camera to another, by their object names.
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // One frame of the brain; the CameraRig calls it.
    void Step(float deltaTime, uint64_t frame);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        Ref<VirtualCamera> from; // followed live while it lives
        CameraState fromState;   // its last state, or the frozen pose of an interrupted blend
        CameraBlendDefinition definition;
        double elapsed = 0.0;
    };

    void Write(const CameraState& state);

    Ref<VirtualCamera> live_;
    std::optional<Blend> blend_;
    CameraState output_;
    bool hasOutput_ = false;
};

} // namespace engine
