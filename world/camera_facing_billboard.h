// Turns its object to face the main camera after every frame's updates.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Camera;
}

namespace World {

class CameraFacingBillboard : public engine::Behaviour {
public:
    engine::Camera* _cam = nullptr;

    void Start() override;
    void LateUpdate() override;
};

} // namespace World
