// Picks which virtual camera the rig shows (by priority) and shakes the follow camera.
#pragma once

#include "engine/camera_rig/virtual_camera.h"
#include "gameplay/camera_controller_base.h"

namespace Controllers {

class CameraController : public Gameplay::CameraControllerBase {
public:
    static constexpr int kShownPriority = 100;

    engine::VirtualCamera* followCam = nullptr;
    engine::VirtualCamera* followFlyCam = nullptr;
    engine::VirtualCamera* failCam = nullptr;
    engine::VirtualCamera* winCam = nullptr;

    void Start() override { ActivateFollowCam(); }

    void ActivateFollowCam() override { SetCameraActive(followCam); }
    void ActivateFollowFlyCam() { SetCameraActive(followFlyCam); }
    void ActivateFailCam() override { SetCameraActive(failCam); }
    void ActivateWinCam() override { SetCameraActive(winCam); }

    // Lowers every camera under this object to 0 and raises `cam` to the shown priority.
    void SetCameraActive(engine::VirtualCamera* cam) override;
    void Shake(float amplitude, float frequency, float duration) override;
};

} // namespace Controllers
