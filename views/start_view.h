// The start screen of every level after the first: level number, the tap-to-start panel and the way
// into the shop. The first level has no start screen; the tutorial starts it.
#pragma once

#include "views/hyper_view.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Views {

class StartView : public HyperView {
public:
    // The screen's own shop button, hidden whenever the screen shows.
    engine::ui::Button* ShopButton = nullptr;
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
