// The engine service behind the camera brains: it keeps the enabled virtual cameras and brains and
// steps every brain after the components' LateUpdate, before anything renders.
#pragma once

#include "engine/core/engine_system.h"

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class Engine;
class VirtualCamera;

class CameraRig : public EngineSystem {
public:
    explicit CameraRig(Engine& engine) : engine_(engine) {}

    // After animation and IK in the late stage, so the cameras see the final poses of their targets.
    int SystemOrder() const override { return 100; }
    void LateUpdate() override;

    // Cameras and brains add and remove themselves as they are enabled and disabled.
    void AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);
    const std::vector<VirtualCamera*>& Cameras() const { return cameras_; }

    // The enabled camera of highest priority; among equals, the one enabled or re-prioritised last.
    VirtualCamera* HighestPriority() const;
    // Steps every enabled camera once in `frame`.
    void UpdateCameras(float deltaTime, uint64_t frame);
    uint64_t NextStamp() { return ++stamp_; }

private:
    Engine& engine_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    std::vector<CameraBrain*> stepping_; // the brains as they stood when the pass began
    uint64_t stamp_ = 0;
};

} // namespace engine
