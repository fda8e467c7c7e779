#include "app/screenshot_at_time.h"

#include "engine/core/engine.h"
#include "engine/render/screenshot.h"

namespace App {

ScreenshotAtTime::ScreenshotAtTime(engine::Engine& engine, std::string path, double at)
    : engine_(engine), path_(std::move(path)), at_(at) {}

void ScreenshotAtTime::Update(float, float) {
    if (requested_ || engine_.Time().unscaledTime + 1e-9 < at_) return;
    engine_.Service<engine::Screenshot>().Capture(path_);
    requested_ = true;
}

void ScreenshotAtTime::EndOfFrame() {
    if (requested_ && !engine_.Service<engine::Screenshot>().Pending()) engine_.RequestQuit();
}

} // namespace App
