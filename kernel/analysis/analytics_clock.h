// The moment "now" for analytics: the wall clock when the running engine started, advanced by the
// engine's real time since. A windowed run follows the wall clock; a headless run, whose clock steps
// exactly 1/60 s a frame, reports the times a player would have seen, the same on every run.
#pragma once

#include <cstdint>

namespace Kernel::Analysis::AnalyticsClock {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Date-time ticks (100 ns since the start of year 1) of 1970-01-01 00:00.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Microseconds since 1970-01-01 00:00 UTC.
int64_t UnixMicros();
// Date-time ticks of the local clock.
int64_t LocalTicks();
// Seconds from one tick count to another.
double SecondsBetween(int64_t fromTicks, int64_t toTicks);

} // namespace Kernel::Analysis::AnalyticsClock
