/*
 * Swings the hint's hand about its starting position by a sine of game time.
 */
#include "proto_ui/screen_tutorial_slide.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

namespace TamselProtoUI::Core {

void ScreenTutorialSlide::Start() {
    if (target) startPosition_ = target->LocalPosition();
    ShowWords();
}

void ScreenTutorialSlide::Update() {
    if (!target) return;
    // At speed 3 and amplitude 100 the offset swings between -100 and 100, once in about 2.1
    // seconds.
    const float offset = std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * speed) * amplitude;
    target->SetLocalPosition(startPosition_ + axis * offset);
}

} // namespace TamselProtoUI::Core
