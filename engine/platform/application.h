// Runs the engine's frame loop: windowed with a paced frame rate, or headless as fast as possible.
#pragma once

#include "engine/core/engine_system.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Window;

namespace Application {
// Frames per second the windowed loop aims for; 0 or less means as fast as possible.
void SetTargetFrameRate(int fps);
int TargetFrameRate();
} // namespace Application

struct RunOptions {
    bool headless = false;
    int64_t maxFrames = -1; // stop after this many frames; -1 runs until quit
};

class ApplicationLoop {
public:
    // With `window`, each frame ends with a present and the loop keeps to the target frame rate.
    ApplicationLoop(Engine& engine, Window* window);
    ~ApplicationLoop();
    // Returns when the frames are done or the user quits; then tells every component about the quit.
    void Run(const RunOptions& options);

private:
    class FrameEdge;
    Engine& engine_;
    Window* window_;
    std::unique_ptr<FrameEdge> clear_, present_;
};

} // namespace engine
