/*
 * Follows the game model's state, switching the screen on every change from Awake until OnDestroy.
 */
#include "views/loading_view.h"

#include "core/game_model.h"

namespace Views {

void LoadingView::Awake() {
    // Must come first: the base step sets the GameModel subscribed to below.
    HyperView::Awake();
    if (GameModel) GameModel->StateChangedEvent.Subscribe(this, &LoadingView::OnStateChanged);
}

void LoadingView::OnDestroy() {
    if (GameModel) GameModel->StateChangedEvent.Unsubscribe(this, &LoadingView::OnStateChanged);
}

void LoadingView::OnStateChanged() {
    if (GameModel->State == Models::GameState::Loading)
        Show();
    else
        Hide();
}

} // namespace Views
