/*
 * Gives screens their common show and hide steps around one root object, and the controller and
 * model they read. With no root, Show and Hide switch nothing but still call OnShow and OnHide.
 */
#include "views/hyper_view.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Views {

void HyperView::Awake() {
    if (!View) {
        if (engine::Transform* first = transform().GetChild(0)) View = &first->gameObject();
    }
    // Runs before GameModel is looked up, so an OnHide reached from here cannot count on the
    // model.
    if (HideOnAwake) Hide();
    GameController = engine::FindObjectOfType<Controllers::GameController>();
    if (GameController)
        GameModel = GameController->gameModel;
    else
        engine::Log::Error("screen " + gameObject().Name() + " found no game controller; it stays as it is");
}

void HyperView::Hide() {
    if (View) View->SetActive(false);
    OnHide();
}

void HyperView::Show() {
    // Taken before the switch: showing a visible screen again raises no event, yet still runs
    // OnShow.
    const bool cameIntoSight = !IsVisible();
    if (View) View->SetActive(true);
    // Before the content is filled in, so that what showing does (an unlock) follows the screen.
    if (cameIntoSight && IsVisible()) AnyShownEvent.Raise(*this);
    OnShow();
}

std::string HyperView::ScreenName() const {
    std::string name = gameObject().Name();
    constexpr std::string_view kSuffix = "View";
    // An object named just "View" keeps its name rather than ending up with an empty one.
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    return name;
}

bool HyperView::IsVisible() const {
    return View && View->ActiveInHierarchy();
}

} // namespace Views
