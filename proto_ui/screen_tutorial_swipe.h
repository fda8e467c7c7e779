// A gesture hint: a hand that swipes once along a direction, rests, and swipes again, on game time.
#pragma once

#include "proto_ui/screen_tutorial.h"

#include <glm/vec3.hpp>

namespace TamselProtoUI::Core {

class ScreenTutorialSwipe : public ScreenTutorial {
public:
    ScreenTutorialSwipe() : ScreenTutorial("Swipe to MOVE") {}

    glm::vec3 direction{1, 0, 0};
    float amplitude = 100; // canvas units
    float duration = 0.5f; // seconds of a swipe
    float delay = 1;       // seconds of rest after it

    void Start() override;
    void Update() override;

private:
    glm::vec3 startPosition_{0.f}, endPosition_{0.f};
    float countdown_ = 0;
};

} // namespace TamselProtoUI::Core
