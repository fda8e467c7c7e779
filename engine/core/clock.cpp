/*
 * Measures seconds between calls on a monotonic clock, so changing the system time cannot produce
 * a negative step.
 */
#include "engine/core/clock.h"

namespace engine {

double SteadyClock::Advance() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

} // namespace engine
