// The coin counter: the banked coins plus the coins of the running level, while playing and in the shop.
#pragma once

#include "views/hyper_view.h"

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Views {

class CoinCounterView : public HyperView {
public:
    engine::ui::Text* Text = nullptr;
    // Where collected coins fly to; it pops as each one arrives.
    engine::ui::RectTransform* CoinIcon = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnShow() override;

private:
    void OnStateChanged();
    void OnMoneyChanged(int);
    void UpdateText();
};

} // namespace Views
