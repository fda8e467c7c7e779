// Takes one screenshot when the run reaches a moment (seconds since the start, on the clock that does
// not stop when the game freezes time), then ends the run. The frames on the way are simulated without
// being drawn, up to the last one before the moment, unless `drawEveryFrame`: the picture is the same.
#pragma once

#include "engine/core/engine_system.h"

#include <string>

namespace engine {
class Engine;
}

namespace App {

class ScreenshotAtTime : public engine::EngineSystem {
public:
    ScreenshotAtTime(engine::Engine& engine, std::string path, double at, bool drawEveryFrame = false);
    void Update(float deltaTime, float unscaledDeltaTime) override;
    void EndOfFrame() override;
    bool Requested() const { return requested_; }

private:
    engine::Engine& engine_;
    std::string path_;
    double at_;
    bool drawEveryFrame_;
    bool requested_ = false;
};

} // namespace App
