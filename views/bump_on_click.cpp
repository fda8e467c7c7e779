/*
 * A press scales the control from a size recorded once, and the release writes that size back, so
 * repeated presses do not add up.
 */
#include "views/bump_on_click.h"

#include "engine/core/transform.h"

namespace Views {

void BumpOnClick::Start() {
    // Recording again during a press would keep the enlarged size: 1 would become 1.4, and the
    // next press 1.96.
    if (scaleTaken_) return;
    localScale = transform().LocalScale();
    scaleTaken_ = true;
}

void BumpOnClick::OnPointerDown(const engine::ui::PointerEventData&) {
    Start(); // a press in the very first frame
    transform().SetLocalScale(localScale * DownScale);
}

void BumpOnClick::OnPointerUp(const engine::ui::PointerEventData&) {
    Start();
    transform().SetLocalScale(localScale);
}

} // namespace Views
