/*
 * Sets its object's width and then height from the sizes LayoutUtility reports for the content.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void ContentSizeFitter::ApplyLayout() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // Width first: a wrapped text's preferred height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        // An unconstrained axis keeps the size it has.
        if (mode == FitMode::Unconstrained) continue;
        const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                                    : LayoutUtility::PreferredSize(*rect, axis);
        // Applied inside the loop, so the height is asked for when the new width is already set.
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

} // namespace engine::ui
