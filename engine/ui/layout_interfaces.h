// What the layout pass asks of components. A layout element reports sizes along an axis (0 x, 1 y);
// -1 means "no opinion", and among the components of one object the highest priority with an opinion
// wins. A layout controller sets rectangles: its own (a fitter) or its children's (a group); the pass
// calls controllers parents first.
#pragma once

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return -1.f; }
    virtual float PreferredSize(int /*axis*/) const { return -1.f; }
    virtual float FlexibleSize(int /*axis*/) const { return -1.f; }
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
    // Controllers of one object run lowest first: those sizing the object itself go before those
    // placing its children.
    virtual int LayoutOrder() const { return 0; }
};

// Takes its object out of the parent's layout when it says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine::ui
