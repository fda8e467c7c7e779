// Paints every canvas the UI built this frame over the 3D picture, in the canvases' order.
#pragma once

#include "engine/core/engine_system.h"

namespace engine {

class Engine;

class CanvasPainter : public EngineSystem {
public:
    explicit CanvasPainter(Engine& engine) : engine_(engine) {}
    // After the renderer's 3D picture (0), before screenshots and the present.
    int SystemOrder() const override { return 500; }
    void Render() override;

private:
    Engine& engine_;
};

} // namespace engine
