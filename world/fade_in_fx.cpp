/*
 * Starts one tween per graphic in OnEnable, from alpha 0 up to the alpha remembered for it.
 */
#include "world/fade_in_fx.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace World {

void FadeInFx::OnEnable() {
    const auto fade = [this](engine::ui::Graphic& graphic) {
        // try_emplace keeps the first value stored, so a graphic switched off halfway at 0.2 still
        // fades to its original 0.8.
        const float alpha = fullAlpha_.try_emplace(&graphic, graphic.color.a).first->second;
        engine::Tweens::KillTarget(&graphic);
        graphic.color.a = 0;
        engine::ui::UiTweens::Fade(graphic, alpha, Duration).SetDelay(Delay).SetUpdate(true);
    };
    for (engine::ui::Image* image : gameObject().GetComponentsInChildren<engine::ui::Image>())
        fade(*image);
    for (engine::ui::Text* text : gameObject().GetComponentsInChildren<engine::ui::Text>())
        fade(*text);
}

} // namespace World
