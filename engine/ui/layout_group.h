// Base of the layout groups: padding and where the children sit when they do not fill the rectangle.
// A group places its active children (those not ignoring layout) and answers for its own sizes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_anchor.h"

#include <vector>

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    float Start(int axis) const { return axis == 0 ? left : top; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* Rect() const;
    // Places a child along an axis: `position` from the left (x) or top (y) edge, inside this rectangle.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float position);
    // The offset of a block `required` long that is aligned inside the padded rectangle.
    float StartOffset(int axis, float required) const;
    float Alignment(int axis) const { return AnchorFraction(childAlignment)[axis]; }
};

} // namespace engine::ui
