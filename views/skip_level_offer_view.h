// After a loss, until the level-end screens exist: a button that skips the failed level for a
// rewarded video. Shown in LevelFailed while a video is available; a watched video revives (the level
// counts as passed), a video closed early changes nothing.
#pragma once

#include "views/hyper_view.h"

namespace engine::ui {
class Button;
}

namespace Views {

class SkipLevelOfferView : public HyperView {
public:
    static constexpr const char* kReason = "Revive";
    engine::ui::Button* SkipButton = nullptr; // set in the scene

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void SkipButton_Clicked();

private:
    void OnStateChanged();
    void OnRewardedShown(bool shown);
    bool waiting_ = false;
};

} // namespace Views
