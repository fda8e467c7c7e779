/*
 * Turns the registered commands into keys and on-screen controls. Start takes the command list
 * from the registry, Update polls the toggle key and the commands' own keys, and Show opens or
 * closes the panel, creating the controls when first called. Buttons and sliders act through the
 * shared command objects, so a press and a key run the same Invoke. The static enabled_ lets
 * TakesPointer answer without a console at hand; Awake sets it and OnDestroy clears it.
 */
#include "console/ua_console.h"

#include "console/command_registry.h"
#include "console/console_slider.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Console {

namespace {

// The label of a control: the text on a child named "Text" (the front of a shadowed label), else the
// first text below it.
engine::ui::Text* LabelOf(engine::GameObject& control) {
    engine::ui::Text* first = nullptr;
    for (engine::ui::Text* text : control.GetComponentsInChildren<engine::ui::Text>(true)) {
        if (text->gameObject().Name() == "Text") return text;
        if (!first) first = text;
    }
    return first;
}

} // namespace

void UAConsole::Awake() {
    if (ConsoleCanvas) ConsoleCanvas->gameObject().SetActive(Enabled);
    if (InputBlocker) InputBlocker->SetActive(false);
    if (Enabled) enabled_ = engine::Ref<UAConsole>(this);
}

bool UAConsole::TakesPointer() {
    const UAConsole* console = enabled_.Get();
    return console && console->HoldsPointer();
}

void UAConsole::Start() {
    if (Enabled) findAllCommands();
}

void UAConsole::OnDestroy() {
    // Another console may have taken the place since, and its reference must survive this one's
    // end.
    if (enabled_.Get() == this) enabled_.Reset();
}

void UAConsole::findAllCommands() {
    cache = CommandRegistry::Current().Collect();
    collected_ = true;
}

void UAConsole::Update() {
    if (!Enabled || !collected_) return;
    if (engine::Input::GetKeyDown(kToggleKey)) Show();
    for (const auto& command : cache)
        if (!command->Command.Key.empty() && engine::Input::GetKeyDown(command->Command.Key))
            command->Invoke();
}

void UAConsole::Show() {
    if (!gameObject().ActiveInHierarchy() || !Enabled) return;
    consoleVisible = !consoleVisible;
    if (ConsoleCanvas) ConsoleCanvas->gameObject().SetActive(true);
    if (InputBlocker) InputBlocker->SetActive(consoleVisible);
    // BuildControls reads the fields as they are, so only later openings need a refresh.
    if (inited) {
        if (consoleVisible) RefreshSliders();
        return;
    }
    BuildControls();
    inited = true;
}

// An open panel holds the pointer wherever it is; a closed one only over a visible toggle control.
bool UAConsole::HoldsPointer() const {
    if (!Enabled) return false;
    if (consoleVisible) return true;
    return ToggleControl && ToggleControl->gameObject().ActiveInHierarchy() &&
           ToggleControl->ContainsScreenPoint(glm::vec2(engine::Input::MousePosition()));
}

void UAConsole::BuildControls() {
    if (!InputBlocker) return;
    for (const auto& command : cache) {
        if (command->Command.IsMethod)
            AddButton(command);
        else
            AddSlider(command);
    }
}

void UAConsole::AddButton(const std::shared_ptr<CommandInfoCache>& command) {
    engine::GameObject* control = engine::Instantiate(ConsoleButton, &InputBlocker->transform());
    if (!control) return;
    if (engine::ui::Text* label = LabelOf(*control)) label->text = command->Name;
    // The subscription shares ownership of the command, so the object outlives its removal from
    // the registry; Invoke itself checks that the owner still lives.
    if (auto* button = control->GetComponentInChildren<engine::ui::Button>())
        button->onClick.Subscribe([command] { command->Invoke(); }, this);
}

void UAConsole::AddSlider(const std::shared_ptr<CommandInfoCache>& command) {
    engine::GameObject* control = engine::Instantiate(ConsoleSlider, &InputBlocker->transform());
    // The class needs its namespace here, because the template member ConsoleSlider hides its
    // name.
    auto* slider = control ? control->GetComponentInChildren<Console::ConsoleSlider>() : nullptr;
    if (!slider) return;
    const ConsoleCommand& c = command->Command;
    // A command whose owner is gone has no value and starts at the low end.
    const float value = command->GetValue().value_or(c.MinValue);
    slider->Set(command->Name, value, c.MinValue, c.MaxValue);
    slider->SetValue(value);
    sliders_.emplace_back(command, slider);
    if (!slider->Slider) return;
    slider->Slider->onValueChanged.Subscribe(
        [command, ref = engine::Ref<Console::ConsoleSlider>(slider)](float x) {
            Console::ConsoleSlider* s = ref.Get();
            if (!s) return;
            // This raises no change event, so the handler does not call itself.
            s->SetValue(x);
            // The field takes the new value before the label is written, so the label shows it.
            command->SetValue(x);
            const ConsoleCommand& c = command->Command;
            s->Set(command->Name, command->GetValue().value_or(x), c.MinValue, c.MaxValue);
        },
        this);
}

// Fields may have changed while the panel was closed; the sliders show them as they are now.
void UAConsole::RefreshSliders() {
    for (auto& [command, ref] : sliders_) {
        Console::ConsoleSlider* slider = ref.Get();
        const std::optional<float> value = command->GetValue();
        // Either the control or the owner may be gone by now; such a pair is passed over.
        if (!slider || !value) continue;
        const ConsoleCommand& c = command->Command;
        slider->Set(command->Name, *value, c.MinValue, c.MaxValue);
        // Moved silently, so showing a field does not write it back through the change handler.
        slider->SetValue(*value);
    }
}

} // namespace Console
