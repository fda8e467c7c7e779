/*
 * Shows the start screen when the state event reports StartMenu, and brings the level text and the
 * shop button up to date in OnShow.
 */
#include "views/start_view.h"

#include "core/game_controller.h"
#include "core/game_model.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Views {

void StartView::Start() {
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &StartView::OnStateChanged);
}

void StartView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &StartView::OnStateChanged);
}

void StartView::OnStateChanged() {
    // Level 0 fails this test, so the first level stays without a start screen.
    if (GameModel->State == Models::GameState::StartMenu && GameModel->Level >= 1)
        Show();
    else
        Hide();
}

void StartView::OnShow() {
    if (ShopButton) ShopButton->gameObject().SetActive(ShopScreen != nullptr);
    if (LevelText && GameModel) LevelText->text = "LEVEL " + GameModel->DisplayLevel();
}

void StartView::ShopButton_Clicked() {
    // Checked here as well, for a call that does not come through the visible button.
    if (ShopScreen) GameController->Shop();
}

} // namespace Views
