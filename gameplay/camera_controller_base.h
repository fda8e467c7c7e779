// What the riders' and carriers' states ask of the level's cameras: show one of them, or shake the
// follow camera. The world's CameraController is the one; the states reach it through the user's
// rider controller.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class VirtualCamera;
}

namespace Gameplay {

class CameraControllerBase : public engine::Behaviour {
public:
    virtual void ActivateFollowCam() = 0;
    virtual void ActivateFailCam() = 0;
    virtual void ActivateWinCam() = 0;
    // Shows `cam` above every other camera of the level.
    virtual void SetCameraActive(engine::VirtualCamera* cam) = 0;
    // Noise on the follow camera for `duration` seconds of real time.
    virtual void Shake(float amplitude, float frequency, float duration) = 0;
};

} // namespace Gameplay
