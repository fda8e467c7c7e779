// Keeps its panel inside the device's safe area (or only along one axis), refitting the anchors
// whenever the safe area, the screen size or the orientation changes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>

namespace engine::ui {
class RectTransform;
}

namespace TamselProtoUI::Core {

class SafeArea : public engine::Behaviour {
public:
    enum class Orientation { Portrait, Landscape };

    bool ignoreHorizontal = false;
    bool ignoreVertical = false;

    void Start() override;
    void Update() override;

    void Refresh();
    // `r` in window pixels, origin at the bottom left.
    void ApplySafeArea(engine::ui::UiRect r);

private:
    engine::ui::RectTransform* panel_ = nullptr;
    engine::ui::UiRect lastSafeArea_{0, 0, 0, 0};
    glm::ivec2 lastScreenSize_{0, 0};
    Orientation lastOrientation_ = Orientation::Portrait;
};

} // namespace TamselProtoUI::Core
