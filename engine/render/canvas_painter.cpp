/*
 * Passes each of the UI system's draw lists to the renderer in list order, and does nothing while
 * either service is absent.
 */
#include "engine/render/canvas_painter.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasPainter::Render() {
    Renderer* renderer = engine_.FindService<Renderer>();
    ui::UiSystem* ui = engine_.FindService<ui::UiSystem>();
    if (!renderer || !ui) return;
    for (const ui::UiDrawList* list : ui->DrawLists())
        renderer->PaintUi(*list);
}

} // namespace engine
