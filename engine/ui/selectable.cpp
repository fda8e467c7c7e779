/*
 * Pointer events set pressed_ and inside_, and ApplyLook turns them, with the interactable state,
 * into a tint and a scale. LateUpdate repeats this, since interactable and the canvas groups above
 * can change without a call here. OnDisable takes both effects back.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::LateUpdate() {
    // The press is dropped, not hidden, so it does not return when the control becomes
    // interactable again.
    if (pressed_ && !IsInteractable()) pressed_ = false;
    ApplyLook();
}

void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    SetScaled(false);
    if (Graphic* g = targetGraphic.Get()) g->SetStateTint(glm::vec4(1.f));
}

void Selectable::ApplyLook() {
    const bool enabled = IsInteractable();
    // Sliding off shows the normal look but keeps the press, so sliding back shows it pressed
    // again.
    const bool down = enabled && pressed_ && inside_;
    if (Graphic* g = targetGraphic.Get())
        g->SetStateTint(!enabled ? disabledColor : down ? pressedColor : normalColor);
    SetScaled(down && pressedScale != 1.f);
}

void Selectable::SetScaled(bool scaled) {
    // Without this a second scaling call would store the pressed scale as the rest scale.
    if (scaled == scaled_) return;
    if (scaled) {
        restScale_ = transform().LocalScale();
        transform().SetLocalScale(restScale_ * pressedScale);
    } else {
        transform().SetLocalScale(restScale_);
    }
    scaled_ = scaled;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = inside_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    ApplyLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    ApplyLook();
}

} // namespace engine::ui
