/*
 * Fires callbacks once their delay has passed on the scaled or the real clock. Advance moves due
 * timers from the waiting list to a second one and calls them from there, so callbacks can add or
 * cancel timers freely.
 */
#include "engine/core/timers.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <utility>

namespace engine {

// The delay counts from the times given to the last Advance, not from the moment of the call.
TimerId TimerQueue::After(double seconds, std::function<void()> callback, bool realTime) {
    const TimerId id = ++lastId_;
    timers_.push_back({id, (realTime ? realNow_ : scaledNow_) + seconds, realTime, std::move(callback)});
    return id;
}

void TimerQueue::Cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
    // A callback may cancel a timer that is due in the same pass but has not fired yet.
    for (Timer& t : due_)
        if (t.id == id) t.callback = nullptr;
}

// False as soon as a timer is due in the running pass, even before its callback is called.
bool TimerQueue::IsPending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::Advance(double scaledTime, double realTime) {
    scaledNow_ = scaledTime;
    realNow_ = realTime;
    auto isDue = [&](const Timer& t) { return t.due <= (t.realTime ? realNow_ : scaledNow_) + 1e-9; };
    due_.clear();
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (isDue(*it)) {
            due_.push_back(std::move(*it));
            it = timers_.erase(it);
        } else ++it;
    }
    // Timers due at 2.0 and 1.5, both found in one pass, fire as 1.5 then 2.0; equal times keep
    // the order they were added in.
    std::stable_sort(due_.begin(), due_.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (Timer& t : due_) {
        if (!t.callback) continue;
        // Moved out first, since Cancel clears `t.callback` and would otherwise destroy the
        // function while it runs.
        auto callback = std::exchange(t.callback, nullptr); // it may cancel its own timer
        callback();
    }
    due_.clear();
}

} // namespace engine

namespace engine::Timers {

TimerId After(double seconds, std::function<void()> callback, bool realTime) {
    return Engine::Current().Timers().After(seconds, std::move(callback), realTime);
}
void Cancel(TimerId id) { Engine::Current().Timers().Cancel(id); }

} // namespace engine::Timers
