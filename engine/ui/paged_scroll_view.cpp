/*
 * Keeps the scroll offset scroll_ and places the content and its pages from it. A drag changes the
 * offset directly and measures a velocity; the release picks a page from both and hands it to
 * SnapTo, whose animation Update then plays out. Dragging and animating exclude each other:
 * starting one clears the other. The page index changes, and onPageChanged fires, when the target
 * is chosen rather than when the motion ends.
 */
#include "engine/ui/paged_scroll_view.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// The filter must match the one in ApplyLayout, so that page numbers and positions agree.
int PagedScrollView::PageCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (const auto& child : c->gameObject().Children())
        if (child->ActiveSelf() && !child->IsPendingDestroy() && child->GetComponent<RectTransform>()) ++n;
    return n;
}

float PagedScrollView::PageStride() const {
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    return (viewport ? viewport->Size().x : 0.f) + pageSpacing;
}

float PagedScrollView::MaxScroll() const {
    return std::max(0, PageCount() - 1) * PageStride();
}

void PagedScrollView::ApplyLayout() {
    RectTransform* c = content.Get();
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    if (!c || !viewport) return;
    const float width = viewport->Size().x;
    const int n = PageCount();
    c->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    c->SetPivot({0.f, 0.5f});
    // Three pages of 400 with spacing 20 give 1240; with no pages the sum would be minus the
    // spacing, hence the floor at zero.
    c->SetSizeDelta({std::max(0.f, n * width + (n - 1) * pageSpacing), 0.f});
    c->SetAnchoredPosition({-scroll_, 0.f});
    int i = 0;
    for (const auto& child : c->gameObject().Children()) {
        if (!child->ActiveSelf() || child->IsPendingDestroy()) continue;
        RectTransform* page = child->GetComponent<RectTransform>();
        if (!page) continue;
        page->SetAnchors({0.f, 0.f}, {0.f, 1.f});
        page->SetPivot({0.f, 0.5f});
        page->SetSizeDelta({width, 0.f});
        page->SetAnchoredPosition({i * PageStride(), 0.f});
        ++i;
    }
}

void PagedScrollView::SetPage(int index) {
    if (index == page_) return;
    // Stored before the event, so a handler that reads CurrentPage gets the new page.
    page_ = index;
    onPageChanged.Raise(index);
}

void PagedScrollView::GoToPage(int index, bool animated) {
    const int n = PageCount();
    // Leaves before the clamp, whose upper bound would be -1, below its lower one.
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    // The finger loses its hold: OnDrag and OnEndDrag ignore the rest of this drag.
    dragging_ = false;
    if (animated) {
        SnapTo(index);
    } else {
        animating_ = false;
        scroll_ = index * PageStride();
        SetPage(index);
        ApplyLayout();
    }
}

void PagedScrollView::SnapTo(int index) {
    animFrom_ = scroll_;
    animTo_ = index * PageStride();
    animTime_ = 0.f;
    animating_ = animFrom_ != animTo_;
    // Already in place, so Update will not lay out; it is done here.
    if (!animating_) ApplyLayout();
    SetPage(index);
}

void PagedScrollView::Update() {
    if (dragging_) {
        // A finger held still slows the page down: releasing it then snaps to the nearest page.
        if (!dragMoved_) velocity_ *= 0.5f;
        dragMoved_ = false;
    }
    if (!animating_) return;
    animTime_ += static_cast<float>(Engine::Current().Time().unscaledDeltaTime);
    const float t = snapDuration > 0 ? std::min(1.f, animTime_ / snapDuration) : 1.f;
    // Cubic ease-out: at half the time, 0.875 of the way is covered.
    const float eased = 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    scroll_ = animFrom_ + (animTo_ - animFrom_) * eased;
    if (t >= 1.f) animating_ = false;
    ApplyLayout();
}

void PagedScrollView::OnPointerDown(const PointerEventData&) {
    // A finger on a moving page holds it where it is.
    animating_ = false;
    velocity_ = 0.f;
}

void PagedScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    animating_ = false;
    velocity_ = 0.f;
    dragStartPage_ = page_;
}

void PagedScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    const RectTransform* viewport = gameObject().GetComponent<RectTransform>();
    glm::vec2 now, before;
    // Both points go through the viewport's local space, so the move is in the units of scroll_
    // whatever the canvas scale.
    if (!viewport || !viewport->ScreenToLocal(data.position, now) ||
        !viewport->ScreenToLocal(data.position - data.delta, before))
        return;
    float move = -(now.x - before.x);
    // Past either end the pages follow the finger at half speed.
    if (scroll_ < 0.f || scroll_ > MaxScroll()) move *= 0.5f;
    scroll_ += move;
    const float dt = static_cast<float>(Engine::Current().Time().unscaledDeltaTime);
    if (dt > 0) velocity_ = velocity_ * 0.5f + (move / dt) * 0.5f;
    dragMoved_ = true;
    ApplyLayout();
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    const int n = PageCount();
    if (n == 0) return;
    const float stride = PageStride();
    // With stride 400, a release at 500 rounds to page 1; a fast forward flick that began on page
    // 1 goes to 2. The max and min below keep a page further on that the drag already reached.
    int target = stride > 0 ? static_cast<int>(std::lround(scroll_ / stride)) : 0;
    if (velocity_ >= flickSpeed)
        target = std::max(target, dragStartPage_ + 1);
    else if (velocity_ <= -flickSpeed)
        target = std::min(target, dragStartPage_ - 1);
    SnapTo(std::clamp(target, 0, n - 1));
}

} // namespace engine::ui
