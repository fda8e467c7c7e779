/*
 * Lets game code read the current engine's clock without holding the engine. Each call looks the
 * engine up afresh, and totals stay double because a float would lose small steps as they grow.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine::Time {

namespace {
TimeState& State() { return Engine::Current().Time(); }
} // namespace

float DeltaTime() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? TimeState::kFixedStep : t.deltaTime);
}
float UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float FixedDeltaTime() { return static_cast<float>(TimeState::kFixedStep); }
double TimeSinceStart() { return State().time; }
double UnscaledTime() { return State().unscaledTime; }
double RealtimeSinceStartup() { return State().realtimeSinceStartup; }
float TimeScale() { return static_cast<float>(State().timeScale); }
// A negative scale becomes 0, so -0.5 stops scaled time and does not run it backwards.
void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
uint64_t FrameCount() { return State().frameCount; }

} // namespace engine::Time
