/*
 * Mirrors the game model's progress, state and level in a fill image, a marker and two numbers.
 * Start subscribes three handlers to the model's events and OnDestroy takes the same three off.
 * Progress passes through SetValue, whose tween hands every step to SetValueNow, and that moves
 * the fill and the marker together.
 */
#include "views/hyper_progress_bar.h"

#include "core/float_ex.h"
#include "core/game_model.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <string>

namespace Views {

void HyperProgressBar::Start() {
    // Kept before the first SetValueNow, which rewrites the marker's x and takes y and z from
    // here.
    if (VerticalSprite) verticalStartPos = VerticalSprite->transform().LocalPosition();
    SetValueNow(0);
    if (!GameModel) return;
    SetLevel(GameModel->Level);
    GameModel->ProgressChangedEvent.Subscribe(this, &HyperProgressBar::OnProgressChanged);
    GameModel->StateChangedEvent.Subscribe(this, &HyperProgressBar::OnStateChanged);
    GameModel->LevelChangedEvent.Subscribe(this, &HyperProgressBar::OnLevelChanged);
}

void HyperProgressBar::OnDestroy() {
    if (!GameModel) return;
    GameModel->ProgressChangedEvent.Unsubscribe(this, &HyperProgressBar::OnProgressChanged);
    GameModel->StateChangedEvent.Unsubscribe(this, &HyperProgressBar::OnStateChanged);
    GameModel->LevelChangedEvent.Unsubscribe(this, &HyperProgressBar::OnLevelChanged);
}

void HyperProgressBar::SetValueNow(float value) {
    if (!ValueSprite) return;
    ValueSprite->fillAmount = value;
    if (!VerticalSprite) return;
    const engine::ui::RectTransform* rect =
        ValueSprite->gameObject().GetComponent<engine::ui::RectTransform>();
    const float w = rect ? rect->Size().x : 0.f;
    // On a bar 200 wide, 0 puts the marker at x = -100, 0.25 at -50 and 1 at 100. Without a rect
    // the width is 0 and the marker stays at x = 0.
    const float x = Utils::FloatEx::Remap(value, 0, 1, -w / 2, w / 2, true);
    VerticalSprite->transform().SetLocalPosition({x, verticalStartPos.y, verticalStartPos.z});
}

void HyperProgressBar::SetValue(float value) {
    if (!ValueSprite) return;
    // A tween still running would go on writing values towards its older target over the new one.
    tween.Kill();
    tween = {};
    if (value < ValueSprite->fillAmount) {
        ValueSprite->fillAmount = value;
        return;
    }
    // Starts from the fill on show, so a rise to 0.5 interrupted at 0.4 goes on from 0.4.
    tween = engine::Tweens::Float(ValueSprite->fillAmount, value, kFillSeconds, [this](float v) {
                SetValueNow(v);
            }).SetTarget(*this);
}

void HyperProgressBar::SetLevel(int level) {
    if (CurrentLevelText) CurrentLevelText->text = std::to_string(level + 1);
    if (NextLevelText) NextLevelText->text = std::to_string(level + 2);
}

void HyperProgressBar::OnStateChanged() {
    if (GameModel->State == Models::GameState::Game) {
        SetValueNow(0);
        Show();
    } else {
        Hide();
    }
}

void HyperProgressBar::OnProgressChanged() {
    SetValue(GameModel->Progress);
}

void HyperProgressBar::OnLevelChanged() {
    SetLevel(GameModel->Level);
}

} // namespace Views
