/*
 * Moves the hint's hand along a figure eight centred on its starting anchored position, computed
 * afresh from the clock each frame.
 */
#include "proto_ui/screen_tutorial_swerve.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace TamselProtoUI::Core {

void ScreenTutorialSwerve::Start() {
    if (target) rect_ = target->gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect_) startPosition_ = rect_->AnchoredPosition();
    ShowWords();
}

void ScreenTutorialSwerve::Update() {
    if (!rect_) return;
    const float t = static_cast<float>(engine::Time::TimeSinceStart()) * speed;
    // The divisor stays between 2 and 4, so it is never zero. At t = 0, k is 1 and the hand is 2 *
    // radius to the right; at a quarter turn it crosses the centre.
    const float k = 2.f / (3.f - std::cos(2.f * t));
    rect_->SetAnchoredPosition({startPosition_.x + radius * 2.f * k * std::cos(t),
                                startPosition_.y + radius * k * std::sin(2.f * t)});
}

} // namespace TamselProtoUI::Core
