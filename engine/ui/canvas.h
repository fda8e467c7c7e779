// A screen-space canvas: the root of a UI tree, covering the window, drawn over the 3D picture.
// Canvases paint in ascending sort order; inside one, siblings paint in sibling order.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_draw_list.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class Canvas : public Behaviour {
public:
    int sortOrder = 0;

    // Window pixels per canvas unit: the CanvasScaler's factor when there is one, else 1.
    float ScaleFactor() const;
    // The canvas' extent in canvas units (window size / scale factor).
    glm::vec2 CanvasSize() const;

    // Built by the UiSystem every frame; window pixels, origin at the bottom left.
    const UiDrawList& DrawList() const { return drawList_; }
    UiDrawList& MutableDrawList() { return drawList_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UiDrawList drawList_;
};

} // namespace engine::ui
