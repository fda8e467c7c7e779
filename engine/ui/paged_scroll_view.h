// A horizontal scroll view that rests on one page at a time. Put it on the viewport (with a RectMask
// to clip); the pages are the active children of `content`, each as wide as the viewport, and the view
// lays them out itself. A drag moves the pages with the finger; on release it snaps to the nearest
// page, or to the next one in the flick's direction when the release is quick.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

class RectTransform;

class PagedScrollView : public Behaviour,
                        public ILayoutController,
                        public IPointerDownHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    Ref<RectTransform> content;
    float pageSpacing = 0.f;    // canvas units between pages
    float snapDuration = 0.25f; // seconds of real time
    float flickSpeed = 800.f;   // canvas units per second at release that turn the page
    Event<int> onPageChanged;

    int PageCount() const;
    int CurrentPage() const { return page_; }
    void GoToPage(int index, bool animated = true);
    // How far the content is scrolled, in canvas units (page i rests at i × (width + spacing)).
    float ScrollPosition() const { return scroll_; }
    bool Animating() const { return animating_; }

    void ApplyLayout() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    float PageStride() const;
    float MaxScroll() const;
    void SetPage(int index);
    void SnapTo(int index);

    float scroll_ = 0.f;
    int page_ = 0;
    int dragStartPage_ = 0;
    bool dragging_ = false, dragMoved_ = false;
    float velocity_ = 0.f; // canvas units per second, positive scrolling towards later pages
    bool animating_ = false;
    float animFrom_ = 0.f, animTo_ = 0.f, animTime_ = 0.f;
};

} // namespace engine::ui
