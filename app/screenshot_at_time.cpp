#include "app/screenshot_at_time.h"

#include "engine/core/engine.h"
#include "engine/render/screenshot.h"

namespace App {

ScreenshotAtTime::ScreenshotAtTime(engine::Engine& engine, std::string path, double at, bool drawEveryFrame)
    : engine_(engine), path_(std::move(path)), at_(at), drawEveryFrame_(drawEveryFrame) {}

void ScreenshotAtTime::Update(float, float) {
    const engine::TimeState& time = engine_.Time();
    // A frame is drawn from the one whose next step reaches the moment: the last before it, and the shot.
    if (!drawEveryFrame_)
        engine_.SetRendering(requested_ || time.unscaledTime + time.unscaledDeltaTime + 1e-9 >= at_);
    if (requested_ || time.unscaledTime + 1e-9 < at_) return;
    engine_.Service<engine::Screenshot>().Capture(path_);
    requested_ = true;
}

void ScreenshotAtTime::EndOfFrame() {
    if (requested_ && !engine_.Service<engine::Screenshot>().Pending()) engine_.RequestQuit();
}

} // namespace App
