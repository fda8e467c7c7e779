// The start screen of every level after the first: level number, the tap-to-start panel and the way
// into the shop. The first level has no start screen; the tutorial starts it.
//
// The shop button shows only while there is a shop screen to open: a button into a state that shows
// nothing would leave the player with no way back.
#pragma once

#include "views/hyper_view.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Views {

class StartView : public HyperView {
public:
    // Opens the shop; shown with the screen only when ShopScreen is set.
    engine::ui::Button* ShopButton = nullptr;
    // The screen the Shop state shows, with its own way back to the start screen; none while the game
    // has no shop.
    HyperView* ShopScreen = nullptr;
    // Shows "Level N" when set.
    engine::ui::Text* LevelText = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnShow() override;

    void ShopButton_Clicked();

private:
    void OnStateChanged();
};

} // namespace Views
