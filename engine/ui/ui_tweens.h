// Tween shortcuts for the canvas: fades of a group or a graphic, and an image's fill amount. Each is
// found by Tweens::KillTarget(&component) and dies with the component.
#pragma once

#include "engine/tween/tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;

namespace UiTweens {

Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween FillAmount(Image& image, float amount, float duration);

} // namespace UiTweens

} // namespace engine::ui
