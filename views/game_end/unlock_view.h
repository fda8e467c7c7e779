// The screen after a won level that unlocked an item: it offers the item for a video, once. A skin
// waiting to be offered comes first; when the unlock chain completed a rope and no skin waits, the rope
// is offered the same way. Claimed after a watched video, the item is owned and chosen; declined, it
// stays unlocked and can still be had in the shop.
#pragma once

#include "engine/ui/sprite.h"
#include "views/game_end/game_end_view.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace Controllers {
class ShopController;
}
namespace Models {
class ItemModel;
}

namespace Views {

class UnlockView : public GameEndView {
public:
    static constexpr const char* kReason = "Unlock";

    Controllers::ShopController* ShopController = nullptr; // set in the scene
    engine::ui::Image* UnlockImage = nullptr;
    engine::ui::Text* TitleText = nullptr; // "New skin!" or "New rope!"
    engine::ui::SpritePtr FallbackFull;    // shown while the item has no picture

    void OnShow() override;

    void onClaim_Clicked();
    void onBtnNo_Clicked();

    Models::ItemModel* Current() const { return current; }

protected:
    Models::GameState ShownIn() const override { return Models::GameState::ItemUnlocked; }
    void OnRewardedResult(bool shown) override;

private:
    Models::ItemModel* current = nullptr;
};

} // namespace Views
