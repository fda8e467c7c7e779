// A gesture hint: a hand tracing a figure eight twice as wide as it is high, on game time.
#pragma once

#include "proto_ui/screen_tutorial.h"

#include <glm/vec2.hpp>

namespace engine::ui {
class RectTransform;
}

namespace TamselProtoUI::Core {

class ScreenTutorialSwerve : public ScreenTutorial {
public:
    ScreenTutorialSwerve() : ScreenTutorial("Slide to MOVE") {}

    float radius = 100; // canvas units
    float speed = 1;

    void Start() override;
    void Update() override;

private:
    engine::ui::RectTransform* rect_ = nullptr;
    glm::vec2 startPosition_{0.f};
};

} // namespace TamselProtoUI::Core
