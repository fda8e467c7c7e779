// Sizes its own rectangle to what its content asks for (its layout elements' minimum or preferred size).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ApplyLayout() override;
    int LayoutOrder() const override { return -1; }
};

} // namespace engine::ui
