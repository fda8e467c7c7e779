/*
 * Turns the safe area from pixels into panel anchors, which are fractions of the screen. Start()
 * finds the panel, or logs an error and destroys the object if there is none; Update() then polls
 * through Refresh(), which refits only on a change.
 */
#include "proto_ui/safe_area.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace TamselProtoUI::Core {

void SafeArea::Start() {
    panel_ = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!panel_) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject().Name());
        engine::Destroy(&gameObject());
        return;
    }
    Refresh();
}

void SafeArea::Update() {
    if (panel_) Refresh();
}

void SafeArea::Refresh() {
    engine::Engine& engine = engine::Engine::Current();
    const engine::ui::UiRect r = engine.Service<engine::ui::UiSystem>().SafeArea();
    const glm::ivec2 screen(engine.ScreenWidth(), engine.ScreenHeight());
    const Orientation orientation = screen.x > screen.y ? Orientation::Landscape : Orientation::Portrait;
    // The remembered screen size starts at 0 by 0, so the first call with a real screen gets
    // through.
    if (r == lastSafeArea_ && screen == lastScreenSize_ && orientation == lastOrientation_) return;
    lastScreenSize_ = screen;
    lastOrientation_ = orientation;
    ApplySafeArea(r);
}

void SafeArea::ApplySafeArea(engine::ui::UiRect r) {
    // Stored before the ignore switches alter r; otherwise the comparison in Refresh() could
    // differ on every frame.
    lastSafeArea_ = r;
    if (!panel_) return;
    engine::Engine& engine = engine::Engine::Current();
    const float w = static_cast<float>(engine.ScreenWidth()), h = static_cast<float>(engine.ScreenHeight());
    if (ignoreHorizontal) {
        r.x = 0;
        r.width = w;
    }
    if (ignoreVertical) {
        r.y = 0;
        r.height = h;
    }
    // On a screen 2000 high, an area from 100 with height 1800 gives vertical anchors 0.05 and
    // 0.95.
    panel_->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

} // namespace TamselProtoUI::Core
