// A text with a rich-text subset (see RichTextParser), aligned nine ways in its rectangle, wrapped at
// spaces, optionally cut to the lines that fit or shrunk to fit (autoSize). Sizes are canvas units.
#pragma once

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_anchor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class Overflow { Overflow, Truncate };

    std::string text;
    float fontSize = 48.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    Overflow overflow = Overflow::Overflow;
    float lineSpacing = 1.f; // a multiple of the font's line height
    bool richText = true;
    bool autoSize = false; // largest size in [minFontSize, maxFontSize] that fits the rectangle
    float minFontSize = 10.f;
    float maxFontSize = 72.f;
    std::shared_ptr<Font> font; // null: the UiSystem's default font

    void PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) override;
    // Width: the widest line unwrapped. Height: the lines wrapped to the current width.
    float PreferredSize(int axis) const override;
    // The font size drawn last frame (differs from fontSize under autoSize).
    float DrawnFontSize() const { return drawnFontSize_; }

    struct Item {
        uint32_t codepoint = 0;
        const Font::Glyph* glyph = nullptr;
        SpritePtr sprite;
        glm::vec4 color{1.f};
        bool colored = false;                                       // a colour tag set it
        float advance = 0, ascent = 0, descent = 0, lineHeight = 0; // canvas units
        float pixelScale = 1;                                       // canvas units per glyph pixel
    };
    struct Line {
        size_t begin = 0, end = 0; // items
        float width = 0, ascent = 0, height = 0;
    };
    struct Layout {
        std::vector<Item> items;
        std::vector<Line> lines;
        float width = 0, height = 0;
    };
    // Lays the text out at a font size within a width (no limit when not wrapping or width <= 0).
    Layout BuildLayout(float size, float maxWidth, float canvasScale) const;

private:
    // Everything the drawn layout depends on; an unchanged text reuses last frame's layout.
    struct LayoutKey {
        float fontSize, width, height, scale, lineSpacing, minFontSize, maxFontSize;
        bool wrap, richText, autoSize;
        const Font* font;
        uint64_t spriteSets;
        bool operator==(const LayoutKey&) const = default;
    };

    Font* ResolveFont() const;
    Layout FitLayout(const UiRect& r, float scale, float& size) const;

    float drawnFontSize_ = 0.f;
    std::optional<LayoutKey> cachedKey_;
    std::string cachedText_;
    Layout cachedLayout_;
};

} // namespace engine::ui
