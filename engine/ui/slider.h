// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill's
// anchors stretch to the value and the handle's anchors sit at it.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect; // its parent's rectangle is the track dragged along
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Constrain(float value) const;
    void DragTo(glm::vec2 screen);
    void UpdateVisuals();

    float value_ = 0.f;
};

} // namespace engine::ui
