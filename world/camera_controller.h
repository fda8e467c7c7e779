// Picks which virtual camera the rig shows (by priority) and shakes the follow camera.
#pragma once

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/behaviour.h"

namespace Controllers {

class CameraController : public engine::Behaviour {
public:
    static constexpr int kShownPriority = 100;

    engine::VirtualCamera* followCam = nullptr;
    engine::VirtualCamera* followFlyCam = nullptr;
    engine::VirtualCamera* failCam = nullptr;
    engine::VirtualCamera* winCam = nullptr;

    void Start() override { ActivateFollowCam(); }

    void ActivateFollowCam() { SetCameraActive(followCam); }
    void ActivateFollowFlyCam() { SetCameraActive(followFlyCam); }
    void ActivateFailCam() { SetCameraActive(failCam); }
    void ActivateWinCam() { SetCameraActive(winCam); }

    // Lowers every camera under this object to 0 and raises `cam` to the shown priority.
    void SetCameraActive(engine::VirtualCamera* cam);
    // Noise on the follow camera for `duration` seconds of real time.
    void Shake(float amplitude, float frequency, float duration);
};

} // namespace Controllers
