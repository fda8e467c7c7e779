/*
 * Keeps a canvas registered with the UiSystem while it is enabled, and converts the window's size
 * to canvas units.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Engine::Current().Service<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
    // The service may already be gone here, so it is looked up with a null check.
    if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->Unregister(*this);
    drawList_.Clear();
}

float Canvas::ScaleFactor() const {
    const Engine& engine = Engine::Current();
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(engine.ScreenWidth(), engine.ScreenHeight()) : 1.f;
}

glm::vec2 Canvas::CanvasSize() const {
    const Engine& engine = Engine::Current();
    // A 1080 x 1920 window at factor 1.5 is 720 x 1280 units.
    return glm::vec2(engine.ScreenWidth(), engine.ScreenHeight()) / ScaleFactor();
}

} // namespace engine::ui
