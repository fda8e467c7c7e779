/*
 * Finds the children a group arranges and converts offsets from its left and top edges into
 * anchors, size and anchored position. Derived groups can get a starting offset from StartOffset,
 * then place children through the two setters.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* LayoutGroup::Rect() const {
    return gameObject().GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    glm::vec2 min = child.AnchorMin(), max = child.AnchorMax();
    // Both anchors on the left or top edge keep the child from stretching with its parent, so the
    // size delta is its size.
    min[axis] = max[axis] = axis == 0 ? 0.f : 1.f;
    child.SetAnchors(min, max);
    glm::vec2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    glm::vec2 pos = child.AnchoredPosition();
    // Position is measured down from the top while y grows upwards: position 10, size 50 and pivot
    // 0.5 give -10 - 25 = -35.
    pos[axis] = axis == 0 ? position + size * child.Pivot().x : -position - size * (1.f - child.Pivot().y);
    child.SetAnchoredPosition(pos);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const RectTransform* rect = Rect();
    const float size = rect ? rect->Size()[axis] : 0.f;
    const float available = size - padding.Along(axis);
    return padding.Start(axis) + (available - required) * Alignment(axis);
}

} // namespace engine::ui
