// Takes one screenshot when the game clock reaches a moment, then ends the run.
#pragma once

#include "engine/core/engine_system.h"

#include <string>

namespace engine {
class Engine;
}

namespace App {

class ScreenshotAtTime : public engine::EngineSystem {
public:
    ScreenshotAtTime(engine::Engine& engine, std::string path, double gameTime);
    void Update(float deltaTime, float unscaledDeltaTime) override;
    void EndOfFrame() override;
    bool Requested() const { return requested_; }

private:
    engine::Engine& engine_;
    std::string path_;
    double gameTime_;
    bool requested_ = false;
};

} // namespace App
