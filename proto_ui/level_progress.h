// The kit's level-progress panel: a progress bar and its "Level N" caption.
#pragma once

#include "engine/core/behaviour.h"

namespace engine::ui {
class Text;
}

namespace TamselProtoUI::Core {

class ProgressbarBase;

class LevelProgress : public engine::Behaviour {
public:
    ProgressbarBase* progressbar = nullptr;
    engine::ui::Text* levelText = nullptr;

    // At once, or over 0.4 s from the value asked for last; the bar sees values within 0..1.
    void SetProgress01(float value, bool instant);
    void SetLevel(int value);

private:
    float lastValue_ = 0;
};

} // namespace TamselProtoUI::Core
