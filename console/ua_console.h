// The on-screen tuning console. When enabled, it collects the commands the loaded scenes' components
// registered (once, at its first frame), and its toggle control (or the backquote key) opens a panel
// with a button per operation command and a slider per field command. Commands with a key run when
// that key goes down, open or not.
//
// While the panel is open, or the pointer is on the toggle control, the game's input queries see no
// pointer (they ask UAConsole::TakesPointer), so working the console never steers or launches the rider.
#pragma once

#include "console/command_info_cache.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Console {

class ConsoleSlider;

class UAConsole : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder = -100;
    static constexpr const char* kToggleKey = "`";

    bool Enabled = false;
    engine::ui::Canvas* ConsoleCanvas = nullptr;
    engine::GameObject* InputBlocker = nullptr;         // full screen; holds the controls
    engine::ui::RectTransform* ToggleControl = nullptr; // the corner button bound to Show
    engine::Template ConsoleButton;                     // a button with a child text
    engine::Template ConsoleSlider;                     // a slider with a ConsoleSlider component
    std::vector<std::shared_ptr<CommandInfoCache>> cache;
    bool consoleVisible = false;
    bool inited = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void findAllCommands();
    // Opens the panel, or closes it when open; builds the controls on the first opening.
    void Show();
    bool HoldsPointer() const;
    // Whether an enabled console holds the pointer just now.
    static bool TakesPointer();

private:
    void BuildControls();
    void AddButton(const std::shared_ptr<CommandInfoCache>& command);
    void AddSlider(const std::shared_ptr<CommandInfoCache>& command);
    void RefreshSliders();

    static inline engine::Ref<UAConsole> enabled_; // the enabled console, while there is one
    bool collected_ = false;
    std::vector<std::pair<std::shared_ptr<CommandInfoCache>, engine::Ref<Console::ConsoleSlider>>> sliders_;
};

} // namespace Console
