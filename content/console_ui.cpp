/*
 * Builds the console's canvas in code and wires it to a UAConsole component on an object of its
 * own. The canvas holds a safe area with two children, the panel with its grid and then the corner
 * button, and that order decides which is on top. Command buttons and sliders are not made here:
 * the console receives two templates whose builder functions fill in an empty root. Everything is
 * created and assigned between BeginConstruction and EndConstruction, so the console's hooks find
 * its references set.
 */
#include "content/console_ui.h"

#include "console/console_slider.h"
#include "console/ua_console.h"
#include "content/ui_widgets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "views/bump_on_click.h"
#include "world/fade_in_fx.h"

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;
using namespace Widgets;

constexpr glm::vec4 kPanel{0.07f, 0.04f, 0.16f, 0.78f};
constexpr glm::vec4 kCell{1.f, 1.f, 1.f, 0.12f};
constexpr glm::vec2 kCellSize{480, 132};
constexpr float kFont = 40;
constexpr float kSliderFont = 34;

// A smaller label whose words sit to one side of its box; the shadow copy goes along.
Text* SideLabel(RectTransform* box, const std::string& words, TextAnchor alignment) {
    Text* front = Label(box, words, kSliderFont);
    // The label is made of more than one Text, so the alignment is set on each Text under the box;
    // changing the front one alone would pull the words away from their shadow.
    for (Text* text : box->gameObject().GetComponentsInChildren<Text>(true))
        text->alignment = alignment;
    return front;
}

// Builder of the console's button template: it gets a bare root and has to add everything, the
// RectTransform first because the background is drawn on it.
void BuildButton(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    Rounded(rect, Sprites().button, kViolet, 30)->raycastTarget = true;
    root.AddComponent<engine::ui::Button>();
    // Small: the grid's cells sit close together.
    root.AddComponent<Views::BumpOnClick>()->DownScale = 1.05f;
    Label(Stretched("Label", root.transform()), "Command", kFont);
}

// Builder of the slider template. In a cell 132 high the two labels take 8 to 68 from the top, and
// the track, 34 high and 22 above the foot, starts at 76, so they stay 8 apart. Changing the cell
// size or either height means checking this sum again.
void BuildSlider(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    Rounded(rect, Sprites().panel, kCell, 24);
    auto* control = root.AddComponent<Console::ConsoleSlider>();
    // Name and value share one row: the name spans 22 to 362 of the 480 wide cell and the value
    // 358 to 458. The boxes overlap by 4, which the opposite alignments keep out of sight unless a
    // text fills its box.
    control->Name = SideLabel(Rect("Name", root.transform(), {0, 1}, {340, 60}, {22, -8}, {0, 1}), "Value",
                              TextAnchor::MiddleLeft);
    control->Value = SideLabel(Rect("Value", root.transform(), {1, 1}, {100, 60}, {-22, -8}, {1, 1}), "0.00",
                               TextAnchor::MiddleRight);

    RectTransform* track = Rect("Slider", root.transform(), {0.5f, 0}, {420, 34}, {0, 22}, {0.5f, 0});
    // Track and handle both take touches, so a drag can begin on either; the handle, 58 across,
    // stands out 12 above and below the 34 high track.
    Pill(track, kDusk)->raycastTarget = true;
    auto* slider = track->gameObject().AddComponent<engine::ui::Slider>();
    RectTransform* fill = Stretched("Fill", track->transform());
    Pill(fill, kMint);
    RectTransform* handleArea = Stretched("HandleArea", track->transform());
    RectTransform* handle = Rect("Handle", handleArea->transform(), {0, 0.5f}, {58, 58});
    Picture(handle, Sprites().circle, kWhite)->raycastTarget = true;
    // The slider moves these two rects, so they have to be its own children and not shared with
    // another control.
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The console works through ConsoleSlider, which reaches the labels and the slider by these
    // references and not by object names.
    control->Slider = slider;
}

} // namespace

Console::UAConsole* BuildConsoleUi(bool enabled) {
    // Its hooks wait for the whole build, wherever it is built.
    engine::Engine& engine = engine::Engine::Current();
    // Has to be matched by EndConstruction on every way out; an early return added in between
    // would leave construction open.
    engine.BeginConstruction();
    GameObject* canvasObject = GameObject::Create("ConsoleCanvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->sortOrder = 100; // over every screen, the lesson's prompts included
    canvasObject->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    RectTransform* safeArea = Stretched("SafeArea", canvasObject->transform());
    safeArea->gameObject().AddComponent<engine::ui::SafeArea>();

    RectTransform* blocker = Stretched("InputBlocker", safeArea->transform());
    // As a raycast target covering the safe area, the open panel keeps touches from the screens
    // beneath it.
    Picture(blocker, Sprites().white, kPanel)->raycastTarget = true;
    auto* fade = blocker->gameObject().AddComponent<World::FadeInFx>();
    fade->Duration = 0.2f;
    auto* grid = blocker->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    // Two columns and the gap take 2 * 480 + 24 = 984 of the 1080 reference width, leaving 48 on
    // each side when the safe area spans the full width.
    grid->cellSize = kCellSize;
    grid->spacing = {24, 20};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Keeps the first row clear of the corner button, which reaches 28 + 124 = 152 down from the
    // top, so 38 remain between them.
    grid->padding.top = 190;
    grid->childAlignment = TextAnchor::UpperCenter;

    // Last, so that it stays on top of the open panel and closes it again.
    RectTransform* toggle =
        Rect("ConsoleToggle", safeArea->transform(), {0, 1}, {124, 124}, {28, -28}, {0, 1});
    Rounded(toggle, Sprites().button, kDusk, 36)->raycastTarget = true;
    auto* toggleButton = toggle->gameObject().AddComponent<engine::ui::Button>();
    toggle->gameObject().AddComponent<Views::BumpOnClick>()->DownScale = kButtonPressScale;
    Label(Stretched("Label", toggle->transform()), ">_", 56);

    auto* console = GameObject::Create("UAConsole")->AddComponent<Console::UAConsole>();
    console->Enabled = enabled;
    console->ConsoleCanvas = canvas;
    // The whole object is handed over, since the background, the fade and the grid all sit on it.
    console->InputBlocker = &blocker->gameObject();
    console->ToggleControl = toggle;
    console->ConsoleButton = {"ConsoleButton", BuildButton};
    console->ConsoleSlider = {"ConsoleSlider", BuildSlider};
    toggleButton->onClick.Subscribe(console, &Console::UAConsole::Show);
    engine.EndConstruction();
    return console;
}

} // namespace Content
