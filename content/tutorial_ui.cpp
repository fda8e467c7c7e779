/*
 * Builds the canvas with the tutorial's prompts and the object that runs the lesson, then connects
 * them. Each prompt is made hidden and its transform given to the view. The view, the player and
 * the second rider are then given to the Tutorial.
 */
#include "content/tutorial_ui.h"

#include "content/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_view.h"
#include "world/hand_hold.h"

namespace Content {

using namespace Widgets;
using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// A prompt low on the screen: a pill with its words, and the finger that shows what to do.
engine::Transform* Prompt(engine::Transform& parent, const char* name, const char* words, glm::vec4 color,
                          bool fingerDown) {
    // The pill, words and finger are all children of this box, so one switch shows or hides the
    // whole prompt.
    RectTransform* box = Rect(name, parent, {0.5f, 0.28f}, {760, 150});
    Pill(Rect("Pill", box->transform(), {0.5f, 0.5f}, {760, 150}), color);
    Label(Rect("Words", box->transform(), {0.5f, 0.5f}, {740, 150}, {0, 4}), words, 64);
    // At 190 the finger's lower edge is 115 above the centre, 40 clear of the pill's top at 75; at
    // 250 it is 100 clear.
    RectTransform* finger =
        Rect("Finger", box->transform(), {0.5f, 0.5f}, {150, 150}, {0, fingerDown ? 190.f : 250.f});
    Picture(finger, Sprites().hand, kWhite);
    // The held finger presses and holds on real time, through the lesson's frozen moments.
    if (fingerDown)
        finger->gameObject().AddComponent<World::HandHold>();
    else
        Pulse(finger->transform(), 1.12f);
    box->gameObject().SetActive(false);
    return &box->transform();
}

} // namespace

Tutorials::Tutorial* BuildTutorial(Gameplay::Player* player, Gameplay::Rideable* secondRider) {
    GameObject* root = GameObject::Create("TutorialUi");
    root->AddComponent<RectTransform>();
    // Above the game's own screens.
    root->AddComponent<engine::ui::Canvas>()->sortOrder = 10;
    root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    auto* view = root->AddComponent<Tutorials::TutorialView>();
    RectTransform* prompts = Stretched("Prompts", root->transform());
    // On the prompts' parent rather than the canvas root, so the prompts' anchors are measured
    // inside the safe area.
    prompts->gameObject().AddComponent<engine::ui::SafeArea>();
    view->TouchAndHold = Prompt(prompts->transform(), "TouchAndHold", "TOUCH & HOLD", kViolet, true);
    view->Hold = Prompt(prompts->transform(), "Hold", "HOLD", kMint, true);
    view->Release = Prompt(prompts->transform(), "Release", "RELEASE", kOrange, false);
    view->View = &prompts->gameObject();

    // Kept on an object of its own, so hiding the prompts does not switch off the lesson.
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<Tutorials::Tutorial>();
    tutorial->View = view;
    tutorial->MyPlayer = player;
    tutorial->SecondRider = secondRider;
    return tutorial;
}

} // namespace Content
