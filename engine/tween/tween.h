// A handle to a running tween. Handles are weak: once the tween completed or was killed, every call on
// the handle is a harmless no-op and IsActive() reads false.
//
//   Tweens::Move(transform(), {0, 0, 5}, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
//   co_await Tweens::TimeScale(0, 0.2f).SetUpdate(true).WaitForCompletion();
#pragma once

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenManager;
class TweenCompletion;
class Transform;

namespace detail {
struct TweenRecord;
}

class Tween {
public:
    Tween() = default;

    // Made and neither completed nor killed yet.
    bool IsActive() const;
    // Seconds of one loop without the delay; a sequence's whole timeline. 0 once gone.
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever (inside a sequence it plays once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance on unscaled real time, so it runs while the time scale is 0. Ignored inside a sequence.
    Tween& SetUpdate(bool realTime);
    // KillTarget finds the tween by this target; when the target is destroyed the tween is killed.
    Tween& SetTarget(const Object& target);
    Tween& SetTarget(const Transform& target);

    // After every change of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, when the last loop ends (or on Kill(true)).
    Tween& OnComplete(std::function<void()> callback);
    // Once, when the tween goes away: after completing or on Kill. Not when its target was destroyed.
    Tween& OnKill(std::function<void()> callback);

    // `complete` first jumps to the end and runs OnComplete. A tween inside a sequence goes with its
    // sequence.
    void Kill(bool complete = false);

    // Something a routine can co_await; done once the tween completed or was killed.
    std::shared_ptr<TweenCompletion> WaitForCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    Tween(TweenManager* manager, std::shared_ptr<detail::Liveness> managerAlive, uint32_t index,
          uint32_t generation);
    detail::TweenRecord* Record() const;
    TweenManager* Manager() const { return manager_; }
    uint32_t Index() const { return index_; }

private:
    friend class TweenManager;
    friend class Sequence;

    TweenManager* manager_ = nullptr;
    std::shared_ptr<detail::Liveness> managerAlive_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
