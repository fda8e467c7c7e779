// Timed routines: C++20 coroutines run by the engine on a component.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.5};   // scaled game time
//       co_await NextFrame{};
//   }
//   StartRoutine(Blink());
//
// Awaitables: NextFrame, EndOfFrame, WaitSeconds (scaled time), WaitRealtime, WaitUntil (a predicate,
// checked once a frame), another Routine (started at once, waited for), and anything that is a
// Waitable held by shared_ptr (scene operations, tweens).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class GameObject;
struct RoutineState;

// Something a routine can wait on until it reports done.
class Waitable {
public:
    virtual ~Waitable() = default;
    virtual bool IsDone() const = 0;
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    double seconds;
};
struct WaitRealtime {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Refers to a started routine; it reads as not running once the routine ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
void WaitNextFrame(RoutineState& s);
void WaitEndOfFrame(RoutineState& s);
void WaitScaled(RoutineState& s, double seconds);
void WaitReal(RoutineState& s, double seconds);
void WaitPredicate(RoutineState& s, std::function<bool()> condition);
void WaitWaitable(RoutineState& s, std::shared_ptr<const Waitable> waitable);
// Starts `child` under the same owner; false when it already ended.
bool WaitChild(RoutineState& s, Routine child);
} // namespace detail

struct Routine::promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class Setup>
    struct Awaiter {
        Setup setup;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle h) { return setup(*h.promise().state); }
        void await_resume() const noexcept {}
    };
    template <class Setup>
    static Awaiter<Setup> Suspend(Setup setup) {
        return Awaiter<Setup>{std::move(setup)};
    }

    auto await_transform(NextFrame) {
        return Suspend([](RoutineState& s) { return detail::WaitNextFrame(s), true; });
    }
    auto await_transform(EndOfFrame) {
        return Suspend([](RoutineState& s) { return detail::WaitEndOfFrame(s), true; });
    }
    auto await_transform(WaitSeconds w) {
        return Suspend([w](RoutineState& s) { return detail::WaitScaled(s, w.seconds), true; });
    }
    auto await_transform(WaitRealtime w) {
        return Suspend([w](RoutineState& s) { return detail::WaitReal(s, w.seconds), true; });
    }
    auto await_transform(WaitUntil w) {
        return Suspend([c = std::move(w.condition)](RoutineState& s) mutable {
            return detail::WaitPredicate(s, std::move(c)), true;
        });
    }
    auto await_transform(Routine child) {
        return Suspend([c = std::move(child)](RoutineState& s) mutable { return detail::WaitChild(s, std::move(c)); });
    }
    template <class T>
        requires std::is_base_of_v<Waitable, T>
    auto await_transform(std::shared_ptr<T> waitable) {
        return Suspend([w = std::shared_ptr<const Waitable>(std::move(waitable))](RoutineState& s) mutable {
            if (!w || w->IsDone()) return false;
            detail::WaitWaitable(s, std::move(w));
            return true;
        });
    }
};

} // namespace engine
