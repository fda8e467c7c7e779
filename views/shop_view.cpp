/*
 * Shows or hides the shop screen from the game state alone; the close button asks the controller
 * for the start menu and leaves the hiding to the state event.
 */
#include "views/shop_view.h"

#include "core/game_controller.h"
#include "core/game_model.h"
#include "core/hyper_core.h"

namespace Views {

void ShopView::Start() {
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &ShopView::OnStateChanged);
}

void ShopView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &ShopView::OnStateChanged);
}

void ShopView::OnStateChanged() {
    // Runs as a subscriber of GameModel's event, so GameModel was set in Start.
    if (GameModel->State == Models::GameState::Shop)
        Show();
    else
        Hide();
}

void ShopView::ButtonClose_Clicked() {
    Kernel::HyperCore::Vibrate(engine::HapticKind::Success);
    Kernel::HyperCore::Click();
    if (GameController) GameController->StartMenu();
}

} // namespace Views
