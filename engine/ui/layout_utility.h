// The sizes the layout elements of an object agree on, along an axis (0 x, 1 y).
#pragma once

namespace engine::ui {

class RectTransform;

namespace LayoutUtility {
float MinSize(const RectTransform& rect, int axis);
// At least the minimum.
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace engine::ui
