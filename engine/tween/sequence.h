// A tween made of tweens and callbacks placed on one timeline. Place everything before the sequence's
// first update; the tweens placed in it are driven by it alone (their own SetUpdate is ignored).
//
//   Tweens::NewSequence()
//       .Append(Tweens::Scale(t, 0.8f, 0.3f))
//       .AppendInterval(1.6f)
//       .Append(Tweens::Scale(t, 1.f, 0.2f))
//       .SetLoops(-1);
#pragma once

#include "engine/tween/tween.h"

#include <functional>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween, interval or callback placed last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start; the timeline grows when it ends later.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(const Tween& tween) : Tween(tween) {}
    void Place(double at, const Tween& tween);
    void PlaceCallback(double at, std::function<void()> callback);
};

} // namespace engine
