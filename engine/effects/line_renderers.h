// The engine service that lists every enabled line renderer, for the renderer to draw.
#pragma once

#include "engine/core/engine_system.h"

#include <vector>

namespace engine {

class Engine;
class LineRenderer;

class LineRenderers : public EngineSystem {
public:
    explicit LineRenderers(Engine&) {}

    // Enabled lines, in the order they were enabled. Lines add and remove themselves.
    const std::vector<LineRenderer*>& Lines() const { return lines_; }
    void Add(LineRenderer* line);
    void Remove(LineRenderer* line);

private:
    std::vector<LineRenderer*> lines_;
};

} // namespace engine
