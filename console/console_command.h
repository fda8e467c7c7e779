// What marks an operation or a float field of a component as a tuning console command: its label, an
// optional key that runs it, and for a field the range of its slider.
#pragma once

#include <string>
#include <utility>

namespace Console {

struct ConsoleCommand {
    std::string Name;
    std::string Key; // a key name such as "F1"; empty for none
    float MinValue = 0;
    float MaxValue = 0;
    bool IsMethod = true;

    // An operation command, shown as a button.
    explicit ConsoleCommand(std::string name, std::string key = {})
        : Name(std::move(name)), Key(std::move(key)) {}
    // A field command, shown as a slider from `minValue` to `maxValue`.
    ConsoleCommand(std::string name, float minValue, float maxValue)
        : Name(std::move(name)), MinValue(minValue), MaxValue(maxValue), IsMethod(false) {}
};

} // namespace Console
