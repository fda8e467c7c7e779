// The shop's rope tab. Ropes are bought at random: one button pays the full price in coins, the other
// the rewarded price after a video. Each button is usable while the money covers its price.
#pragma once

#include "views/shop_tab_view_base.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Controllers {
class GameController;
}

namespace Views {

class ShopRopeTabView : public ShopTabViewBase {
public:
    // After the ordinary components, so the shop and the game are ready when it reads prices and money.
    static constexpr int ExecutionOrder = 100;
    static constexpr const char* kReason = "Rope";

    engine::GameObject* UnlockRandomButton = nullptr;   // with a button: a random rope for coins
    engine::GameObject* UnlockRewardedButton = nullptr; // with a button: for the rewarded price
    engine::ui::Text* UnlockRandomText = nullptr;       // the full price
    engine::ui::Text* UnlockRewardText = nullptr;       // the rewarded price

    ShopRopeTabView() { ItemType = Models::ItemType::Rope; }

    void Awake() override;
    void OnEnable() override;

    // Both buttons while a rope is left to buy, usable while the money covers their price.
    void RefreshButtons();
    void ButtonUnlockRandom_Clicked();
    void ButtonUnlockRewarded_Clicked();

private:
    void RewardedShown(bool shown);
    // The bought rope highlighted, the prices up one rope, the view on its page.
    void ShowBought(Models::ItemModel* rope);

    Controllers::GameController* gameController = nullptr;
};

} // namespace Views
