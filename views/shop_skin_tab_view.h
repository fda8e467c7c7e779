// The shop's skin tab. A skin still locked shows that playing wins it; one the levels have unlocked
// but the player does not own yet can be taken for a rewarded video.
#pragma once

#include "views/shop_tab_view_base.h"

namespace engine {
class GameObject;
}

namespace Views {

class ShopSkinTabView : public ShopTabViewBase {
public:
    static constexpr const char* kReason = "Skin";

    engine::GameObject* UnlockByPlayButton = nullptr;   // the sign: won by playing
    engine::GameObject* UnlockRewardedButton = nullptr; // takes the skin for a video

    void Awake() override;
    // Every time the tab opens: tiles refreshed and the player's skin selected.
    void OnEnable() override;
    void OnItemSelected(Models::ItemModel& item) override;

    void ButtonUnlockRewardedSkin_Clicked();

private:
    void RewardedShown(bool shown);
    void SetButtons(bool byPlay, bool rewarded);
};

} // namespace Views
