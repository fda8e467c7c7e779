/*
 * Keeps non-owning lists of the enabled cameras and brains, and steps the brains in LateUpdate.
 * Each brain's Step calls back into UpdateCameras and HighestPriority; with several brains, the
 * cameras' own frame check stops them advancing twice.
 */
#include "engine/camera_rig/camera_rig.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void CameraRig::AddCamera(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void CameraRig::RemoveCamera(VirtualCamera* camera) {
    std::erase(cameras_, camera);
}

void CameraRig::AddBrain(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}

void CameraRig::RemoveBrain(CameraBrain* brain) {
    std::erase(brains_, brain);
}

VirtualCamera* CameraRig::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        // Of two cameras at priority 10 with stamps 3 and 7, the one with 7 wins. An empty list
        // gives null.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationStamp() > best->ActivationStamp()))
            best = camera;
    }
    return best;
}

void CameraRig::UpdateCameras(float deltaTime, uint64_t frame) {
    for (VirtualCamera* camera : cameras_)
        camera->UpdateState(deltaTime, frame);
}

void CameraRig::LateUpdate() {
    const TimeState& time = engine_.Time();
    // A brain's camera-activated handlers may enable or disable brains; step the list as it stood.
    stepping_ = brains_;
    // The lookup in brains_ comes before the pointer is used, so a brain removed during the pass
    // is skipped. One added during it waits for the next pass.
    for (CameraBrain* brain : stepping_)
        if (std::find(brains_.begin(), brains_.end(), brain) != brains_.end())
            brain->Step(static_cast<float>(brain->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime),
                        time.frameCount);
}

} // namespace engine
