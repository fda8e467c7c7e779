/*
 * Writes a field command's name, value and range to whichever widgets are set: Set fills the
 * labels and limits, SetValue moves the handle.
 */
#include "console/console_slider.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <cstdio>

namespace Console {

std::string ConsoleSlider::FormatValue(float value) {
    // 1.239 gives "1.24"; snprintf cuts text beyond 31 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void ConsoleSlider::Set(const std::string& name, float value, float min, float max) {
    if (Name) Name->text = name;
    if (Value) Value->text = FormatValue(value);
    if (Slider) {
        Slider->minValue = min;
        Slider->maxValue = max;
    }
}

void ConsoleSlider::SetValue(float value) {
    if (Slider) Slider->SetValueWithoutNotify(value);
}

} // namespace Console
