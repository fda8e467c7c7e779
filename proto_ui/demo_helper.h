// Operations that show what the UI kit can do, for buttons to call; they are on the tuning console.
#pragma once

#include "engine/core/behaviour.h"

#include <string>

namespace TamselProtoUI::Core {

class DemoHelper : public engine::Behaviour {
public:
    static constexpr const char* kDemoMessage = "Hello from the UI kit!";

    void Awake() override;

    void ShowMessageAlways(const std::string& message);
    void ShowMessage2s(const std::string& message);
    void ShowSlideTutorial();
    void ShowSwipeTutorial();
    void ShowSwerveTutorial();

private:
    void RegisterConsoleCommands();

    float demoProgress_ = 0; // where the console's "Kit bar +25%" has filled the kit's bar
};

} // namespace TamselProtoUI::Core
