// Lays children out in a row or a column: each child gets its minimum, its preferred size or more as
// the space allows (the surplus shared by flexible sizes), and is stretched or aligned across.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    float MinSize(int axis) const override { return Total(axis, 0); }
    float PreferredSize(int axis) const override { return Total(axis, 1); }
    float FlexibleSize(int axis) const override { return Total(axis, 2); }
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    // kind: 0 minimum, 1 preferred, 2 flexible.
    float Total(int axis, int kind) const;
    void LayOutAxis(int axis);
    bool MainAxis(int axis) const { return (axis == 1) == vertical_; }

    bool vertical_;
};

} // namespace engine::ui
