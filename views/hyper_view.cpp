#include "views/hyper_view.h"

#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Views {

void HyperView::Awake() {
    if (!View) {
        if (engine::Transform* first = transform().GetChild(0)) View = &first->gameObject();
    }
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
    if (View) View->SetActive(true);
    OnShow();
}

bool HyperView::IsVisible() const {
    return View && View->ActiveInHierarchy();
}

} // namespace Views
