// The small widgets the game's screens are made of: rectangles, pictures, rounded panels and pills,
// white labels with a soft shadow, a pulse, and the palette they share.
#pragma once

#include "engine/ui/builtin_sprites.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

namespace Content::Widgets {

// The palette: saturated and friendly.
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kShadow{0.12f, 0.05f, 0.28f, 0.55f};
constexpr glm::vec4 kDusk{0.f, 0.f, 0.f, 0.32f};
constexpr glm::vec4 kSkyTop{0.36f, 0.34f, 1.f, 1.f};
constexpr glm::vec4 kSkyBottom{1.f, 0.45f, 0.68f, 1.f};
constexpr glm::vec4 kViolet{0.48f, 0.36f, 1.f, 1.f};
constexpr glm::vec4 kOrange{1.f, 0.55f, 0.18f, 1.f};
constexpr glm::vec4 kSunny{1.f, 0.84f, 0.2f, 1.f};
constexpr glm::vec4 kMint{0.33f, 0.9f, 0.5f, 1.f};
constexpr glm::vec4 kRed{0.96f, 0.22f, 0.27f, 1.f};
constexpr glm::vec2 kShadowOffset{0.f, -7.f};
constexpr float kPulseSeconds = 0.55f;
constexpr float kButtonPressScale = 1.12f; // how much a button grows while pressed (BumpOnClick)

const engine::ui::BuiltinSprites& Sprites();
engine::ui::RectTransform* Rect(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec2 pivot = {0.5f, 0.5f});
engine::ui::RectTransform* Stretched(const std::string& name, engine::Transform& parent);
// A rectangle filling its parent less the given margins, in canvas units.
engine::ui::RectTransform* Inset(const std::string& name, engine::Transform& parent, float left, float right,
                                 float top, float bottom);
engine::ui::Image* Picture(engine::ui::RectTransform* rect, engine::ui::SpritePtr sprite, glm::vec4 color);
// A nine-sliced rounded shape whose corners are `radius` canvas units round.
engine::ui::Image* Rounded(engine::ui::RectTransform* rect, engine::ui::SpritePtr sprite, glm::vec4 color,
                           float radius);
engine::ui::Image* Pill(engine::ui::RectTransform* rect, glm::vec4 color);
// White rounded text over a dark copy a little lower. Returns the front text (the child "Text").
engine::ui::Text* Label(engine::ui::RectTransform* box, const std::string& content, float fontSize);
// A rounded button with its caption (and, with `videoIcon`, the play-a-video icon on its left) that
// grows while pressed.
engine::ui::Button* RoundButton(const std::string& name, engine::Transform& parent, glm::vec2 anchor,
                                glm::vec2 size, glm::vec4 color, const std::string& caption, float fontSize,
                                glm::vec2 position = {0, 0}, bool videoIcon = false);
// A full-screen panel that fades from the top colour to the bottom one in soft bands, with a few bubbles.
// It catches the pointer, so taps while it shows reach nothing behind it.
void Backdrop(engine::Transform& parent);
// The level's title, white on a violet pill, across the top of a screen: `topGap` canvas units under the
// top of `parent`. Returns its text.
engine::ui::Text* LevelTitle(engine::Transform& parent, float topGap, const std::string& content);
// A gentle endless grow-and-shrink on real time, so it also runs while the game is frozen.
void Pulse(engine::Transform& t, float scale, float delay = 0);

} // namespace Content::Widgets
