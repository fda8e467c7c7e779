/*
 * Events of the game model drive the counter: a state change shows or hides it, and a change of
 * banked or level money rewrites its text from the model's total. OnShow rewrites the text as
 * well. Start and OnDestroy must name the same three events, because a subscription left behind
 * would call into a destroyed view.
 */
#include "views/coin_counter_view.h"

#include "core/game_model.h"
#include "core/int_ex.h"
#include "engine/ui/text.h"

namespace Views {

void CoinCounterView::Start() {
    if (!GameModel) return;
    GameModel->StateChangedEvent.Subscribe(this, &CoinCounterView::OnStateChanged);
    GameModel->MoneyChangedEvent.Subscribe(this, &CoinCounterView::OnMoneyChanged);
    GameModel->LevelMoneyChangedEvent.Subscribe(this, &CoinCounterView::OnMoneyChanged);
}

void CoinCounterView::OnDestroy() {
    if (!GameModel) return;
    GameModel->StateChangedEvent.Unsubscribe(this, &CoinCounterView::OnStateChanged);
    GameModel->MoneyChangedEvent.Unsubscribe(this, &CoinCounterView::OnMoneyChanged);
    GameModel->LevelMoneyChangedEvent.Unsubscribe(this, &CoinCounterView::OnMoneyChanged);
}

void CoinCounterView::OnStateChanged() {
    // The model needs no check here, since this handler is subscribed only when Start found one.
    const Models::GameState state = GameModel->State;
    if (state == Models::GameState::Game || state == Models::GameState::Shop)
        Show();
    else
        Hide();
}

void CoinCounterView::OnShow() {
    UpdateText();
}

// The amount passed is a change, not a total: the text is always worked out from the model.
void CoinCounterView::OnMoneyChanged(int) {
    UpdateText();
}

void CoinCounterView::UpdateText() {
    if (Text && GameModel) Text->text = Utils::IntEx::KiloFormat(GameModel->TotalMoney());
}

} // namespace Views
