/*
 * Moves the panel's bar to a new value, at once or by a tween, and writes the level caption.
 */
#include "proto_ui/level_progress.h"

#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "proto_ui/progressbar_base.h"

#include <algorithm>
#include <string>

namespace TamselProtoUI::Core {

void LevelProgress::SetProgress01(float value, bool instant) {
    if (instant) {
        if (progressbar) progressbar->SetValue(std::clamp(value, 0.f, 1.f));
    } else {
        engine::Tweens::Float(lastValue_, value, 0.4f,
                              [bar = engine::Ref<ProgressbarBase>(progressbar)](float v) {
                                  if (bar) bar->SetValue(std::clamp(v, 0.f, 1.f));
                              })
            .SetTarget(*this);
    }
    // Holds the value asked for, not the one on show: asking for 0.75 while the bar is still on
    // its way to 0.5 starts from 0.5.
    lastValue_ = value;
}

void LevelProgress::SetLevel(int value) {
    if (levelText) levelText->text = "Level " + std::to_string(value);
}

} // namespace TamselProtoUI::Core
