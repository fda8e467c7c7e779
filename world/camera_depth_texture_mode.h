// Gives the camera on its object a depth-texture mode: in the Depth mode the camera leaves its depth
// behind for the water, whose shore foam and soft edge read it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace World {

class CameraDepthTextureMode : public engine::Behaviour {
public:
    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;

    void Awake() override;
    // Puts an edited mode into effect (there is no editor: whoever edits the field calls it).
    void OnValidate();
};

} // namespace World
