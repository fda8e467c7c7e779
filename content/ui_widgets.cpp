/*
 * Small functions that build canvas controls out of each other. Rect and Stretched make the boxes,
 * Picture and Rounded put sprites on them, and labels, buttons, titles and the backdrop are
 * composed from those. Most return what they made so that the caller can adjust it. Pictures and
 * labels ignore touches unless a caller turns that on.
 */
#include "content/ui_widgets.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "views/bump_on_click.h"
#include "views/text_shadow.h"

#include <glm/common.hpp>

namespace Content::Widgets {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::SpritePtr;
using engine::ui::Text;
using engine::ui::TextAnchor;
using glm::vec2;
using glm::vec4;

const engine::ui::BuiltinSprites& Sprites() {
    // Looked up on each call, so an engine with its UI system must be current before any widget is
    // built.
    return engine::Engine::Current().Service<engine::ui::UiSystem>().Builtins();
}

RectTransform* Rect(const std::string& name, engine::Transform& parent, vec2 anchor, vec2 size, vec2 position,
                    vec2 pivot) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    // With both anchors on one point, the size delta is the real size, whatever the parent's size.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretched(const std::string& name, engine::Transform& parent) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

Image* Picture(RectTransform* rect, SpritePtr sprite, vec4 color) {
    auto* image = rect->gameObject().AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* Rounded(RectTransform* rect, SpritePtr sprite, vec4 color, float radius) {
    Image* image = Picture(rect, sprite, color);
    image->type = Image::Type::Sliced;
    // Scales the sliced border so that the corners come out at `radius`: a border of 60 and a
    // radius of 20 give 3. The sprite must not be null nor the radius zero, and the left border
    // stands for all four.
    image->pixelsPerUnitMultiplier = sprite->border.x / radius;
    return image;
}

Image* Pill(RectTransform* rect, vec4 color) {
    // Half the height as radius makes round ends: 130 high gives 65. The rect needs a fixed size,
    // as a stretched one's size delta is not its height.
    return Rounded(rect, Sprites().panel, color, rect->SizeDelta().y / 2);
}

Text* Label(RectTransform* box, const std::string& content, float fontSize) {
    auto make = [&](const std::string& name, vec4 color, vec2 offset) {
        RectTransform* rect = Stretched(name, box->transform());
        rect->SetAnchoredPosition(offset);
        auto* text = rect->gameObject().AddComponent<Text>();
        text->text = content;
        text->fontSize = fontSize;
        text->alignment = TextAnchor::MiddleCenter;
        text->wrap = false;
        text->color = color;
        text->raycastTarget = false;
        return text;
    };
    // Made before the front text so that it is drawn behind it.
    Text* shadow = make("Shadow", kShadow, kShadowOffset);
    Text* front = make("Text", kWhite, {0, 0});
    shadow->gameObject().AddComponent<Views::TextShadow>()->source = front;
    return front;
}

engine::ui::Button* RoundButton(const std::string& name, engine::Transform& parent, vec2 anchor, vec2 size,
                                vec4 color, const std::string& caption, float fontSize, vec2 position,
                                bool videoIcon) {
    RectTransform* rect = Rect(name, parent, anchor, size, position);
    // Picture turned touches off; the button needs its own face to receive them.
    Rounded(rect, Sprites().button, color, 40)->raycastTarget = true;
    auto* button = rect->gameObject().AddComponent<engine::ui::Button>();
    rect->gameObject().AddComponent<Views::BumpOnClick>()->DownScale = kButtonPressScale;
    if (!videoIcon) {
        Label(Rect("Caption", rect->transform(), {0.5f, 0.5f}, size, {0, 6}), caption, fontSize);
        return button;
    }
    // A 400 by 150 button gets a 90 icon placed 82.5 from the left edge, and a caption box cut to
    // 310 and moved 40.5 right to make room for it.
    const float icon = size.y * 0.6f;
    Picture(Rect("VideoIcon", rect->transform(), {0, 0.5f}, {icon, icon}, {size.y * 0.55f, 6}),
            Sprites().playVideo, kWhite);
    Label(Rect("Caption", rect->transform(), {0.5f, 0.5f}, {size.x - icon, size.y}, {icon * 0.45f, 6}),
          caption, fontSize);
    return button;
}

RectTransform* Inset(const std::string& name, engine::Transform& parent, float left, float right, float top,
                     float bottom) {
    RectTransform* rect = Stretched(name, parent);
    // On a stretched rect the size delta is added to the parent's size, so margins are negative,
    // and the shift evens out unequal sides. Margins of 40 left and 20 right give a delta of -60
    // and a shift of 10.
    rect->SetSizeDelta({-(left + right), -(top + bottom)});
    rect->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rect;
}

void Backdrop(engine::Transform& parent) {
    RectTransform* back = Stretched("Background", parent);
    // Takes touches so that they do not reach the screens behind.
    Picture(back, Sprites().white, kSkyTop)->raycastTarget = true;
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        auto* band = GameObject::Create("Band", &back->transform())->AddComponent<RectTransform>();
        // Bands stack from the bottom up, each in the colour at its middle, so the steps pass for
        // a smooth gradient.
        const float y0 = static_cast<float>(i) / kBands, y1 = static_cast<float>(i + 1) / kBands;
        band->SetAnchors({0.f, y0}, {1.f, y1});
        band->SetSizeDelta({0, 1}); // a hair of overlap so no seam shows
        Picture(band, Sprites().white, glm::mix(kSkyBottom, kSkyTop, (y0 + y1) / 2));
    }
    const struct {
        vec2 anchor;
        float size;
    } bubbles[] = {{{0.1f, 0.85f}, 420}, {{0.92f, 0.62f}, 300}, {{0.18f, 0.2f}, 260}, {{0.85f, 0.1f}, 480}};
    for (const auto& b : bubbles)
        Picture(Rect("Bubble", back->transform(), b.anchor, {b.size, b.size}), Sprites().circle,
                {1, 1, 1, 0.1f});
}

Text* LevelTitle(engine::Transform& parent, float topGap, const std::string& content) {
    // Anchor and pivot are both at the top centre, so the gap is measured from the parent's top
    // edge to the pill's; it is negated because y points up.
    RectTransform* pill = Rect("LevelLabel", parent, {0.5f, 1}, {480, 130}, {0, -topGap}, {0.5f, 1});
    Pill(pill, kViolet);
    return Label(Rect("Level", pill->transform(), {0.5f, 0.5f}, {460, 130}, {0, 6}), content, 84);
}

void Pulse(engine::Transform& t, float scale, float delay) {
    // Loops without end between the current scale and `scale`, so call it once per transform.
    engine::Tweens::Scale(t, scale, kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay)
        .SetUpdate(true);
}

} // namespace Content::Widgets
