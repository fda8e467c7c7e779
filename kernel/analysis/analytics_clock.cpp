#include "kernel/analysis/analytics_clock.h"

#include "engine/core/engine.h"

#include <chrono>
#include <ctime>

namespace Kernel::Analysis::AnalyticsClock {

namespace {

int64_t WallMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t UnixMicros() {
    if (!engine::Engine::HasCurrent()) return WallMicros();
    // Each engine keeps its own start: a test that makes a second engine starts a second run.
    static const engine::Engine* startedBy = nullptr;
    static int64_t startMicros = 0;
    static double lastSinceStart = 0;
    engine::Engine& running = engine::Engine::Current();
    const double sinceStart = running.Time().realtimeSinceStartup;
    // A new engine may be made where the last one was; its time starting over tells it apart.
    if (startedBy != &running || sinceStart < lastSinceStart) {
        startedBy = &running;
        startMicros = WallMicros() - static_cast<int64_t>(sinceStart * 1e6);
    }
    lastSinceStart = sinceStart;
    return startMicros + static_cast<int64_t>(sinceStart * 1e6);
}

int64_t LocalTicks() {
    const int64_t micros = UnixMicros();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return kUnixEpochTicks + (micros + static_cast<int64_t>(local.tm_gmtoff) * 1'000'000) * 10;
}

double SecondsBetween(int64_t fromTicks, int64_t toTicks) {
    return static_cast<double>(toTicks - fromTicks) / kTicksPerSecond;
}

} // namespace Kernel::Analysis::AnalyticsClock
