/*
 * Copies the chosen depth-texture mode to the camera on the same object, at Awake and at each
 * OnValidate call.
 */
#include "world/camera_depth_texture_mode.h"

#include "engine/core/game_object.h"

namespace World {

void CameraDepthTextureMode::Awake() {
    OnValidate();
}

void CameraDepthTextureMode::OnValidate() {
    if (auto* camera = gameObject().GetComponent<engine::Camera>())
        camera->depthTextureMode = depthTextureMode;
}

} // namespace World
