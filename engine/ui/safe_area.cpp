/*
 * Turns the UI system's safe area into anchors, as fractions of the screen size, and keeps size
 * delta and offset at zero so that the anchors alone set the rectangle; values already right are
 * not written again.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void SafeArea::ApplyLayout() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Engine& engine = Engine::Current();
    const float w = static_cast<float>(engine.ScreenWidth()), h = static_cast<float>(engine.ScreenHeight());
    UiRect r = engine.Service<UiSystem>().SafeArea();
    if (ignoreHorizontal) r.x = 0, r.width = w;
    if (ignoreVertical) r.y = 0, r.height = h;
    // On a screen 1000 wide, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
    const glm::vec2 min(r.x / w, r.y / h), max((r.x + r.width) / w, (r.y + r.height) / h);
    if (min != rect->AnchorMin() || max != rect->AnchorMax()) rect->SetAnchors(min, max);
    if (rect->SizeDelta() != glm::vec2(0.f)) rect->SetSizeDelta(glm::vec2(0.f));
    if (rect->AnchoredPosition() != glm::vec2(0.f)) rect->SetAnchoredPosition(glm::vec2(0.f));
}

} // namespace engine::ui
