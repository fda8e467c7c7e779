/*
 * Recolours and rescales the active children each frame so that the one at the view's current page
 * stands out; without a view the first one does.
 */
#include "engine/ui/page_indicators.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/paged_scroll_view.h"

namespace engine::ui {

void PageIndicators::LateUpdate() {
    const PagedScrollView* view = scrollView.Get();
    const int current = view ? view->CurrentPage() : 0;
    int index = 0;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        // Inactive children take no index, so pages are counted over active dots only.
        const bool isCurrent = index++ == current;
        if (Graphic* dot = child->GetComponent<Graphic>()) dot->color = isCurrent ? currentColor : otherColor;
        const glm::vec3 scale(isCurrent ? currentScale : 1.f);
        if (child->transform().LocalScale() != scale) child->transform().SetLocalScale(scale);
    }
}

} // namespace engine::ui
