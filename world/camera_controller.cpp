#include "world/camera_controller.h"

#include "engine/core/engine.h"

namespace Controllers {

void CameraController::SetCameraActive(engine::VirtualCamera* cam) {
    for (engine::VirtualCamera* each : gameObject().GetComponentsInChildren<engine::VirtualCamera>())
        each->SetPriority(0);
    if (cam) cam->SetPriority(kShownPriority);
}

void CameraController::Shake(float amplitude, float frequency, float duration) {
    if (!followCam || !followCam->Noise()) return;
    engine::CameraNoise& noise = *followCam->Noise();
    noise.AmplitudeGain = amplitude;
    noise.FrequencyGain = frequency;
    // The reset belongs to this shake alone: a later shake is cut off when this timer fires.
    engine::Engine::Current().Timers().After(
        duration,
        [camera = engine::Ref<engine::VirtualCamera>(followCam)] {
            if (!camera || !camera->Noise()) return;
            camera->Noise()->AmplitudeGain = 0;
            camera->Noise()->FrequencyGain = 0;
        },
        true);
}

} // namespace Controllers
