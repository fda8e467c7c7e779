/*
 * Each shortcut gives Tweens::To a getter and a setter on one field of the component, then names
 * that component as the target. The lambdas hold it by reference, so the tween must not run after
 * it is gone.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine::ui::UiTweens {

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
                      duration)
        .SetTarget(group);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    // Only the alpha is written; red, green and blue stay free for other changes.
    return Tweens::To([&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; },
                      alpha, duration)
        .SetTarget(graphic);
}

Tween FillAmount(Image& image, float amount, float duration) {
    return Tweens::To([&image] { return image.fillAmount; }, [&image](float f) { image.fillAmount = f; },
                      amount, duration)
        .SetTarget(image);
}

} // namespace engine::ui::UiTweens
