#include "engine/platform/application.h"

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
int targetFrameRate = 60;

// The system's sleep may overshoot by a millisecond or more; sleep short of the deadline and yield the
// rest of the way, so that frames keep an even pace.
void SleepUntil(std::chrono::steady_clock::time_point deadline) {
    constexpr auto kSpinMargin = std::chrono::microseconds(1500);
    if (deadline - std::chrono::steady_clock::now() > kSpinMargin)
        std::this_thread::sleep_until(deadline - kSpinMargin);
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}
} // namespace

namespace Application {
void SetTargetFrameRate(int fps) {
    targetFrameRate = fps;
}
int TargetFrameRate() {
    return targetFrameRate;
}
} // namespace Application

// One clears at the start of the render stage, the other presents at its end; renderers draw between.
class ApplicationLoop::FrameEdge : public EngineSystem {
public:
    FrameEdge(Window& window, bool start) : window_(window), start_(start) {}
    int SystemOrder() const override { return start_ ? -1'000'000 : 1'000'000; }
    void Render() override {
        if (!start_) return window_.Present();
        const Camera* camera = Camera::Main();
        window_.Clear(camera ? camera->backgroundColor : glm::vec4(0.f, 0.f, 0.f, 1.f));
    }

private:
    Window& window_;
    bool start_;
};

ApplicationLoop::ApplicationLoop(Engine& engine, Window* window) : engine_(engine), window_(window) {
    if (window_) {
        clear_ = std::make_unique<FrameEdge>(*window_, true);
        present_ = std::make_unique<FrameEdge>(*window_, false);
        engine_.AddSystem(clear_.get());
        engine_.AddSystem(present_.get());
        int w, h;
        window_->Size(w, h);
        engine_.SetScreenSize(w, h);
    }
}

ApplicationLoop::~ApplicationLoop() {
    if (clear_) engine_.RemoveSystem(clear_.get());
    if (present_) engine_.RemoveSystem(present_.get());
}

void ApplicationLoop::Run(const RunOptions& options) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    // A program that starts is in front, as an app on a phone is: focus is gained once at start-up
    // (a headless run counts as focused from its start), and again at every regain.
    engine_.ReportFocus(true);
    for (int64_t frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame) {
        engine_.Frame();
        if (engine_.QuitRequested()) break;
        if (!window_ || window_->HasVsync() || targetFrameRate <= 0) continue;
        // A frame nobody sees (nothing was drawn) need not keep pace.
        if (!engine_.Rendering()) {
            next = clock::now();
            continue;
        }
        next += std::chrono::nanoseconds(1'000'000'000LL / targetFrameRate);
        const auto now = clock::now();
        if (next > now)
            SleepUntil(next);
        else
            next = now; // fell behind: do not try to catch up with a burst of frames
    }
    engine_.BroadcastApplicationQuit();
}

} // namespace engine
