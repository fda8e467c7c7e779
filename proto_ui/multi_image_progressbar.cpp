#include "proto_ui/multi_image_progressbar.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace TamselProtoUI::Core {

namespace {

float WidthOf(const engine::ui::Image& image) {
    const auto* rect = image.gameObject().GetComponent<engine::ui::RectTransform>();
    return rect ? rect->Size().x : 0.f;
}

} // namespace

void MultiImageProgressbar::Start() {
    SetValue(0);
}

// The widths are read on every call: a bar may be set before its first frame, and its layout may change.
void MultiImageProgressbar::SetValue(float value) {
    float totalWidth = 0;
    for (const engine::ui::Image* image : images)
        totalWidth += WidthOf(*image);
    float start = 0;
    for (engine::ui::Image* image : images) {
        // Segments without a width yet share the bar equally.
        const float share =
            totalWidth > 0 ? WidthOf(*image) / totalWidth : 1.f / static_cast<float>(images.size());
        image->fillAmount =
            share > 0 ? std::clamp((value - start) / share, 0.f, 1.f) : (value >= start ? 1.f : 0.f);
        start += share;
    }
}

} // namespace TamselProtoUI::Core
