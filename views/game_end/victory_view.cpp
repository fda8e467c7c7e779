#include "views/game_end/victory_view.h"

#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "core/int_ex.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace Views {

void VictoryView::Start() {
    if (!ShopController) ShopController = engine::FindObjectOfType<Controllers::ShopController>();
    GameEndView::Start();
}

int VictoryView::PercentOf(float fill) {
    // A hair below each whole percent still rounds up; float noise above one does not.
    return static_cast<int>(std::ceil(fill * 100.f - 1e-3f));
}

void VictoryView::SetFill(float fill) {
    UnlockImage->fillAmount = fill;
    UnlockText->text = std::to_string(PercentOf(fill)) + "%";
}

void VictoryView::OnShow() {
    itemUnlocked = false;
    if (UnlockFx) UnlockFx->SetActive(false);
    if (!GameModel) return;
    if (LevelText) LevelText->text = "LEVEL " + std::to_string(GameModel->Level);
    if (LevelMoneyText)
        LevelMoneyText->text =
            kMoneyFormat + Utils::IntEx::KiloFormat(GameModel->LevelReward(GameModel->LevelMul));

    Models::ItemModel* item = ShopController ? ShopController->GetCurrentUnlockableItem() : nullptr;
    if (UnlockContainer) {
        // A shake of an earlier showing stops, and the display stands at its own size again.
        engine::Tweens::KillTarget(&UnlockContainer->transform());
        UnlockContainer->transform().SetLocalScale(glm::vec3(1.f));
        UnlockContainer->SetActive(item != nullptr);
    }
    if (!item || !UnlockImage || !EmptyImage || !UnlockText) return;

    UnlockImage->sprite = item->UnlockFull ? item->UnlockFull : FallbackFull;
    EmptyImage->sprite = item->UnlockEmpty ? item->UnlockEmpty : FallbackEmpty;
    engine::Tweens::KillTarget(UnlockImage);
    UnlockImage->fillAmount = item->UnlockProgress * 0.01f;
    UnlockText->text = std::to_string(item->UnlockProgress) + "%";

    ShopController->IncreaseUnlockProgress();

    engine::Tweens::Float(UnlockImage->fillAmount, item->UnlockProgress * 0.01f, kFillSeconds,
                          [this](float value) { SetFill(value); })
        .SetDelay(kFillDelay)
        .SetTarget(*UnlockImage);

    if (UnlockFx) UnlockFx->SetActive(item->IsUnlocked());
    if (item->IsUnlocked() && UnlockContainer) {
        engine::Tweens::ShakeScale(UnlockContainer->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                   kShakeRandomness, true)
            .SetDelay(kShakeDelay);
        itemUnlocked = true;
    }
}

// Goes on to the unlock screen when the item this showing unlocked (or another waiting) can be
// offered there; with nothing to offer, on to the next level rather than to an empty screen.
void VictoryView::GoOn(bool showInterstitial) {
    if (itemUnlocked && ShopController && ShopController->GetUnlockToOffer())
        GameController->ItemUnlocked();
    else
        GameController->NextLevel(showInterstitial);
}

void VictoryView::onBtnExtraMul_Clicked() {
    ShowRewardedVideo(kReason, true);
}

void VictoryView::OnRewardedResult(bool shown) {
    if (shown) GameController->EndLevelReward();
    GoOn(false);
}

void VictoryView::onBtnNo_Clicked() {
    Feedback(true);
    GoOn(true);
}

} // namespace Views
