// Overrides the sizes a layout group reads for its object (-1 leaves a size to the other components),
// or takes the object out of the parent's layout.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return 1; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

} // namespace engine::ui
