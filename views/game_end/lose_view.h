// The screen of a lost level: a video skips the level (it counts as passed), or a plain retry plays
// it again. A skip video closed early leaves the screen as it was.
#pragma once

#include "views/game_end/game_end_view.h"

namespace engine::ui {
class Text;
}

namespace Views {

class LoseView : public GameEndView {
public:
    static constexpr const char* kReason = "Revive";

    engine::ui::Text* LevelText = nullptr;

    void OnShow() override;

    void onRevive_Clicked();
    void onBtnNo_Clicked();

protected:
    Models::GameState ShownIn() const override { return Models::GameState::LevelFailed; }
    void OnRewardedResult(bool shown) override;
};

} // namespace Views
