/*
 * Asks an object's enabled components for their layout sizes and settles on one number for an
 * axis. The size functions pass their question to Agree, which chooses among the answers.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The highest-priority opinion; among equal priorities the largest.
template <class Get> float Agree(const RectTransform& rect, Get get) {
    // Zero is the result when no component has an opinion. An image wanting 40 at priority 0 loses
    // to a layout element saying 30 at priority 1, but wins when that element says -1.
    float value = 0;
    int priority = -1000000;
    for (const auto& c : rect.gameObject().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element || !c->Enabled()) continue;
        const float v = get(*element);
        // Dropped before its priority counts, so a component without an opinion cannot silence a
        // lower one.
        if (v < 0) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

} // namespace

namespace LayoutUtility {

float MinSize(const RectTransform& rect, int axis) {
    return Agree(rect, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float PreferredSize(const RectTransform& rect, int axis) {
    return std::max(MinSize(rect, axis),
                    Agree(rect, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float FlexibleSize(const RectTransform& rect, int axis) {
    return Agree(rect, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool IgnoresLayout(const RectTransform& rect) {
    // One enabled component asking to be ignored is enough, whatever the others say.
    for (const auto& c : rect.gameObject().Components())
        if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
            ignorer && c->Enabled() && ignorer->IgnoreLayout())
            return true;
    return false;
}

} // namespace LayoutUtility

} // namespace engine::ui
