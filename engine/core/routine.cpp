/*
 * Keeps what a coroutine waits for and owns its frame until the scheduler takes it. A co_await
 * ends in one of the Wait functions, which writes the kind of wait and its data into the
 * RoutineState; the scheduler later tests that record and clears it on resuming. The clock is read
 * through the state's scheduler, so that pointer must be set before the coroutine first runs.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Rethrows to learn the type, logs and swallows it. The coroutine then reaches its final suspend
// like one that returned, so a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished && !state->killed;
}

namespace detail {

// The frame stamp makes the wait last into a later frame: begun in frame 7, it ends in frame 8 at
// the earliest.
void WaitNextFrame(RoutineState& s) {
    s.wait = RoutineState::Wait::NextFrame;
    s.frame = s.scheduler->Time().frameCount;
}

void WaitEndOfFrame(RoutineState& s) {
    s.wait = RoutineState::Wait::EndOfFrame;
    s.frame = s.scheduler->Time().frameCount;
}

void WaitScaled(RoutineState& s, double seconds) {
    s.wait = RoutineState::Wait::ScaledTime;
    s.until = s.scheduler->Time().time + seconds;
    s.frame = s.scheduler->Time().frameCount;
}

void WaitReal(RoutineState& s, double seconds) {
    s.wait = RoutineState::Wait::RealTime;
    s.until = s.scheduler->Time().realtimeSinceStartup + seconds;
    s.frame = s.scheduler->Time().frameCount;
}

void WaitPredicate(RoutineState& s, std::function<bool()> condition) {
    s.wait = RoutineState::Wait::Predicate;
    s.predicate = std::move(condition);
    s.frame = s.scheduler->Time().frameCount;
}

// Takes no frame stamp, so the wait may end in the frame it began.
void WaitWaitable(RoutineState& s, std::shared_ptr<const Waitable> waitable) {
    s.wait = RoutineState::Wait::Waitable;
    s.waitable = std::move(waitable);
}

// The child runs to its first wait inside StartChild. If it ended there, false keeps the parent
// from suspending at all.
bool WaitChild(RoutineState& s, Routine child) {
    auto state = s.scheduler->StartChild(s, std::move(child));
    if (!state || state->finished || state->killed) return false;
    s.wait = RoutineState::Wait::Child;
    s.child = std::move(state);
    return true;
}

} // namespace detail

} // namespace engine
