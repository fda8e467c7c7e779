// One-shot timers: call something once after a delay of real (unscaled) or scaled time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using TimerId = uint64_t;

class TimerQueue {
public:
    TimerId After(double seconds, std::function<void()> callback, bool realTime = true);
    void Cancel(TimerId id);
    bool IsPending(TimerId id) const;
    // Fires the timers that are due; a callback may add or cancel timers.
    void Advance(double scaledTime, double realTime);
    size_t Count() const { return timers_.size(); }

private:
    struct Timer {
        TimerId id;
        double due;
        bool realTime;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> due_;
    double scaledNow_ = 0, realNow_ = 0;
    TimerId lastId_ = 0;
};

namespace Timers {
// On the running engine's queue.
TimerId After(double seconds, std::function<void()> callback, bool realTime = true);
void Cancel(TimerId id);
} // namespace Timers

} // namespace engine
