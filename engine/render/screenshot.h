// Writes the shown frame to a PNG. A requested shot is taken at the end of the render stage, after the
// 3D picture and the UI and just before the frame is presented; it works with the offscreen video driver.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/render/image.h"

#include <string>
#include <vector>

namespace engine {

class Engine;

class Screenshot : public EngineSystem {
public:
    static constexpr int kSystemOrder = 900'000; // after the renderer and the UI, before the present

    explicit Screenshot(Engine&) {}
    int SystemOrder() const override { return kSystemOrder; }
    void Render() override;

    // Takes the shot of this frame (or of the next one, when asked after the render stage).
    void Capture(std::string path);
    bool Pending() const { return !pending_.empty(); }

    // The window's drawable as it stands now, first row at the top; empty without a context.
    static Image ReadFrame();
    // False, with the reason logged, when the file cannot be written.
    static bool WritePng(const Image& image, const std::string& path);

private:
    std::vector<std::string> pending_;
};

} // namespace engine
