/*
 * Hides the HyperView components under its object through their own virtual Hide.
 */
#include "views/hyper_ui.h"

#include "engine/core/game_object.h"
#include "views/hyper_view.h"

namespace Views {

void HyperUI::HideAllViews() {
    for (HyperView* view : gameObject().GetComponentsInChildren<HyperView>())
        view->Hide();
}

} // namespace Views
