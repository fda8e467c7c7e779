// Fits its rectangle to the device safe area (UiSystem::SafeArea), optionally ignoring it along one
// axis. Its parent must cover the whole window (a canvas, or a panel stretched over one).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

class SafeArea : public Behaviour, public ILayoutController {
public:
    bool ignoreHorizontal = false;
    bool ignoreVertical = false;

    void ApplyLayout() override;
    int LayoutOrder() const override { return -1; }
};

} // namespace engine::ui
