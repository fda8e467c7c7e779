// The tutorial's prompts: touch and hold, keep holding, release.
#pragma once

#include "views/hyper_view.h"

namespace engine {
class Transform;
}

namespace Tutorials {

class TutorialView : public Views::HyperView {
public:
    engine::Transform* TouchAndHold = nullptr;
    engine::Transform* Release = nullptr;
    engine::Transform* Hold = nullptr;

    void ShowTouchHold();
    void ShowHold();
    void ShowRelease();

private:
    void Prompt(bool touchAndHold, bool hold, bool release);
};

} // namespace Tutorials
