// Game time of the running engine: scaled and unscaled steps, one global time scale.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxStep = 1.0 / 3.0;
    // At most this many fixed steps run in one frame (0.1 s of scaled time).
    static constexpr int kMaxFixedStepsPerFrame = 5;

    double timeScale = 1.0;
    double deltaTime = 0;         // scaled step of this frame
    double unscaledDeltaTime = 0; // real step, clamped to kMaxStep
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // clamped real seconds since start
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static view of the current engine's time, as game code reads it.
namespace Time {
// Inside FixedUpdate this is the fixed step, as in every physics callback.
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
double TimeSinceStart();
double UnscaledTime();
double RealtimeSinceStartup();
float TimeScale();
void SetTimeScale(float scale);
uint64_t FrameCount();
} // namespace Time

} // namespace engine
