// The screen of a won level: the level's title, the coins it paid with the coin icon inline, and one
// step of the unlock chain: the item's picture fills from its old progress to the new one, with an
// effect and a shake when it is complete. Its video pays the level's coins once more; both buttons go
// on to the unlock screen when the step unlocked an item there is to offer, else to the next level.
#pragma once

#include "engine/ui/sprite.h"
#include "views/game_end/game_end_view.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine
namespace Controllers {
class ShopController;
}

namespace Views {

class VictoryView : public GameEndView {
public:
    static constexpr const char* kReason = "ExtraCoins";
    static constexpr const char* kMoneyFormat = "<size=75%><sprite=\"swing\" index=0> <size=100%>";
    static constexpr float kFillDelay = 1.f;   // seconds before the picture starts to fill
    static constexpr float kFillSeconds = 1.f; // seconds the fill takes
    static constexpr float kShakeDelay = 1.7f; // seconds after showing before a completed item shakes
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 0.85f;
    static constexpr int kShakeVibrato = 8;
    static constexpr float kShakeRandomness = 90.f; // degrees

    Controllers::ShopController* ShopController = nullptr; // found at the first frame when not set
    engine::ui::Text* LevelText = nullptr;
    engine::ui::Text* LevelMoneyText = nullptr;
    engine::GameObject* UnlockContainer = nullptr;
    engine::GameObject* UnlockFx = nullptr;
    engine::ui::Text* UnlockText = nullptr;
    engine::ui::Image* EmptyImage = nullptr;
    engine::ui::Image* UnlockImage = nullptr;
    // Shown in place of an item's pictures while it has none.
    engine::ui::SpritePtr FallbackEmpty, FallbackFull;

    void Start() override;
    void OnShow() override;

    void onBtnExtraMul_Clicked();
    void onBtnNo_Clicked();

    bool ItemUnlocked() const { return itemUnlocked; }
    // The unlock percentage for a fill amount: rounded up, so a fill that has begun reads at least 1%.
    static int PercentOf(float fill);

protected:
    Models::GameState ShownIn() const override { return Models::GameState::LevelCompleted; }
    void OnRewardedResult(bool shown) override;

private:
    void GoOn(bool showInterstitial);
    void SetFill(float fill);

    bool itemUnlocked = false;
};

} // namespace Views
