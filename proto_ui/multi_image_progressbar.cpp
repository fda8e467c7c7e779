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
    totalWidth_ = 0;
    for (const engine::ui::Image* image : images)
        totalWidth_ += WidthOf(*image);
    SetValue(0);
}

void MultiImageProgressbar::SetValue(float value) {
    float start = 0;
    for (engine::ui::Image* image : images) {
        const float share = WidthOf(*image) / totalWidth_;
        image->fillAmount = std::clamp((value - start) / share, 0.f, 1.f);
        start += share;
    }
}

} // namespace TamselProtoUI::Core
