// The slider of a field command on the console: the command's name, its value with two decimals, and
// the slider over the command's range.
#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace Console {

class ConsoleSlider : public engine::Behaviour {
public:
    engine::ui::Slider* Slider = nullptr;
    engine::ui::Text* Name = nullptr;
    engine::ui::Text* Value = nullptr;

    void Set(const std::string& name, float value, float min, float max);
    // Moves the slider without raising its change.
    void SetValue(float value);

    // "0.00": the value rounded to two decimals.
    static std::string FormatValue(float value);
};

} // namespace Console
