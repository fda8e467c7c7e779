/*
 * Sizes children along the row or column and across it, one axis at a time. ChildSizes gives a
 * child's minimum, preferred and flexible size, Total combines them into the group's own reported
 * sizes, and LayOutAxis divides the rectangle's real size by the same totals.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s{};
    if (control) {
        s.min = LayoutUtility::MinSize(child, axis);
        s.preferred = LayoutUtility::PreferredSize(child, axis);
        s.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts as rigid at its current size; expansion can
        // still give it a larger slot to be aligned in.
        s.min = s.preferred = child.Size()[axis];
        s.flexible = 0;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float total = 0;
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float v = kind == 0 ? s.min : kind == 1 ? s.preferred : s.flexible;
        total = MainAxis(axis) ? total + v : std::max(total, v);
    }
    // Flexible sizes are weights, not lengths, so spacing and padding stay out of them.
    if (kind == 2) return total;
    if (MainAxis(axis) && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + padding.Along(axis);
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Width goes first, since a child's preferred height may depend on it, as a flexible grid's
    // does.
    LayOutAxis(0);
    LayOutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::LayOutAxis(int axis) {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const float size = rect->Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;

    if (!MainAxis(axis)) {
        const float inner = size - padding.Along(axis);
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            // With inner 80, minimum 20 and preferred 50, a child without flexible size takes 50
            // and a flexible one 80.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                SetChildPositionAlongAxis(*child, axis,
                                          start + (required - child->Size()[axis]) * Alignment(axis));
            }
        }
        return;
    }

    const float totalMin = Total(axis, 0), totalPreferred = Total(axis, 1), totalFlexible = Total(axis, 2);
    float position = padding.Start(axis);
    // Totals include the padding but StartOffset accounts for it itself, so it is taken out here.
    if (totalFlexible == 0 && totalPreferred < size)
        position = StartOffset(axis, totalPreferred - padding.Along(axis));
    // Short of room, children grow from minimum to preferred by one shared fraction: 150 between
    // totals of 100 and 200 gives 0.5. Equal totals would divide by zero.
    const float minToPreferred = totalMin != totalPreferred
                                     ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.f, 1.f)
                                     : 0.f;
    // With 300 available, 200 preferred and a flexible total of 2, a flexible unit is worth 50.
    const float perFlexible =
        size > totalPreferred && totalFlexible > 0 ? (size - totalPreferred) / totalFlexible : 0.f;
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildPositionAlongAxis(*child, axis,
                                      position + (childSize - child->Size()[axis]) * Alignment(axis));
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child does not shift
        // its neighbours.
        position += childSize + spacing;
    }
}

} // namespace engine::ui
