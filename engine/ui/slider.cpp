/*
 * Holds a number within a range and turns pointer positions into it. A press or drag goes through
 * DragTo, which measures the pointer along a track rectangle as a fraction and passes it to
 * SetNormalizedValue and then SetValue, where the value is constrained, shown and announced.
 * UpdateVisuals runs the other way, from value to anchors.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Awake() {
    Selectable::Awake();
    value_ = Constrain(value_);
    UpdateVisuals();
}

// Sorting the ends first lets minValue exceed maxValue, since std::clamp requires its low bound
// not to be above the high one.
float Slider::Constrain(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    // An unchanged value stops here, so listeners hear nothing while a drag stays on the same
    // whole number.
    if (constrained == value_) return;
    value_ = constrained;
    UpdateVisuals();
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    UpdateVisuals();
}

// A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal ends give
// 0 instead of dividing by zero.
float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated here because range and direction are public fields that can change without a
    // setter.
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) DragTo(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) DragTo(data.position);
}

void Slider::DragTo(glm::vec2 screen) {
    const RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.Get()) track = handle->ParentRect();
    if (!track)
        if (RectTransform* fill = fillRect.Get()) track = fill->ParentRect();
    if (!track) track = gameObject().GetComponent<RectTransform>();
    glm::vec2 local;
    if (!track || !track->ScreenToLocal(screen, local)) return;
    const UiRect r = track->LocalRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // The rectangle's origin need not be zero: with r.x -100, width 200 and local.x 50, t is 150 /
    // 200 = 0.75, or 0.25 for RightToLeft.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Reversed, the fill grows from the far end: t = 0.25 spans 0.75 to 1. The other axis
        // keeps its anchors.
        min[axis] = reversed ? 1.f - t : 0.f;
        max[axis] = reversed ? 1.f : t;
        if (min != fill->AnchorMin() || max != fill->AnchorMax()) fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.f - t : t;
        if (min != handle->AnchorMin() || max != handle->AnchorMax()) handle->SetAnchors(min, max);
    }
}

} // namespace engine::ui
