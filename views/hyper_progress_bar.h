// The level progress bar of the HUD: a filled bar with a marker at its edge and the numbers of the
// current and the next level. The fill only animates forwards; a drop (a new level) snaps.
#pragma once

#include "engine/tween/tween.h"
#include "views/hyper_view.h"

#include <glm/vec3.hpp>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Views {

class HyperProgressBar : public HyperView {
public:
    static constexpr float kFillSeconds = 0.2f;

    engine::ui::Image* ValueSprite = nullptr;    // filled; its fill amount is the progress
    engine::ui::Image* VerticalSprite = nullptr; // the marker sliding along the bar
    engine::ui::Text* CurrentLevelText = nullptr;
    engine::ui::Text* NextLevelText = nullptr;

    HyperProgressBar() { HideOnAwake = true; }

    void Start() override;
    void OnDestroy() override;

    void SetValueNow(float value);
    // Animates up to `value`, or snaps down to it.
    void SetValue(float value);
    // `level` counts from 0; the texts show it from 1.
    void SetLevel(int level);

private:
    void OnStateChanged();
    void OnProgressChanged();
    void OnLevelChanged();

    glm::vec3 verticalStartPos{0.f};
    engine::Tween tween;
};

} // namespace Views
