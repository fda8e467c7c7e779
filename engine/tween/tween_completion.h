// A routine's wait for a tween: `co_await tween.WaitForCompletion();` resumes once it completed or was
// killed.
#pragma once

#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenCompletion : public Waitable {
public:
    explicit TweenCompletion(Tween tween) : tween_(std::move(tween)) {}
    bool IsDone() const override { return !tween_.IsActive(); }

private:
    Tween tween_;
};

} // namespace engine
