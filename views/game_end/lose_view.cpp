/*
 * Both buttons end in GameController: the retry at once, the revive only when the base class
 * reports a video that earned its reward. Neither plays the click sound.
 */
#include "views/game_end/lose_view.h"

#include "core/game_controller.h"
#include "engine/ui/text.h"

namespace Views {

void LoseView::OnShow() {
    if (LevelText && GameModel) LevelText->text = "LEVEL " + GameModel->DisplayLevel();
}

void LoseView::onRevive_Clicked() {
    ShowRewardedVideo(kReason, false);
}

void LoseView::OnRewardedResult(bool shown) {
    if (shown) GameController->Revive();
}

void LoseView::onBtnNo_Clicked() {
    Feedback(false);
    GameController->RestartLevel(true);
}

} // namespace Views
