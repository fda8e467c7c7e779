// A gesture hint: a hand sliding back and forth along a line, on game time (still while time stands).
#pragma once

#include "proto_ui/screen_tutorial.h"

#include <glm/vec3.hpp>

namespace TamselProtoUI::Core {

class ScreenTutorialSlide : public ScreenTutorial {
public:
    ScreenTutorialSlide() : ScreenTutorial("Slide to MOVE") {}

    glm::vec3 axis{1, 0, 0};
    float speed = 3;
    float amplitude = 100; // canvas units

    void Start() override;
    void Update() override;

private:
    glm::vec3 startPosition_{0.f};
};

} // namespace TamselProtoUI::Core
