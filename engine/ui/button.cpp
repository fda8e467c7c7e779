/*
 * Turns the pointer calls into events, raised only when Selectable's pressed or interactable state
 * allows.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsPressed()) onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Read before the base call, which may clear it.
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(data);
    if (wasPressed) onPointerUp.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

} // namespace engine::ui
