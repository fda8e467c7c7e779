#include "proto_ui/screen_tutorial_swipe.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace TamselProtoUI::Core {

void ScreenTutorialSwipe::Start() {
    if (target) {
        target->SetLocalPosition(target->LocalPosition() - direction * (amplitude / 2));
        startPosition_ = target->LocalPosition();
        endPosition_ = startPosition_ + direction * amplitude;
    }
    ShowWords();
}

void ScreenTutorialSwipe::Update() {
    countdown_ += engine::Time::DeltaTime();
    if (countdown_ >= delay + duration) {
        countdown_ = 0;
        return;
    }
    if (!target) return;
    // The swipe runs on countdown / duration, clamped: taken modulo the duration, a last frame that lands
    // on the duration would throw the hand back to the start, and a last frame just short of it would
    // leave the hand short of the end; resting, it is held at the end.
    const float u = std::clamp(countdown_ / duration, 0.f, 1.f);
    const float k = u * u * (3 - 2 * u);
    target->SetLocalPosition(startPosition_ + (endPosition_ - startPosition_) * k);
}

} // namespace TamselProtoUI::Core
