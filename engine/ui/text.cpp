/*
 * Turns a string into positioned quads in two stages. BuildLayout parses it into items, one per
 * character or inline sprite, measures them in canvas units and groups them into lines;
 * PopulateMesh then places those lines in the rectangle and emits the quads. FitLayout sits
 * between them and tries several font sizes when autoSize is on. The finished layout is cached
 * with the inputs it was built from, so colour and alignment, applied only while drawing, can
 * change without a new layout.
 */
#include "engine/ui/text.h"

#include "engine/core/engine.h"
#include "engine/core/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text_parser.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float CanvasScaleOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

} // namespace

// The result is a borrowed pointer and may be null; both callers check it.
Font* Text::ResolveFont() const {
    if (font) return font.get();
    return Engine::Current().Service<UiSystem>().DefaultFont().get();
}

Text::Layout Text::BuildLayout(float size, float maxWidth, float canvasScale) const {
    Layout layout;
    Font* f = ResolveFont();
    if (!f || size <= 0) return layout;
    UiSystem& ui = Engine::Current().Service<UiSystem>();
    std::vector<TextRun> runs;
    if (richText) {
        runs = RichTextParser::Parse(text);
    } else {
        runs.emplace_back().text = text;
    }

    // Glyphs are measured at a whole pixel size and scaled back to canvas units. Size 10 at canvas
    // scale 1.25 is 12.5, rounded to 13 pixels, and pixelScale 10 / 13 brings the result back to
    // exactly 10 units.
    auto metrics = [&](Item& item, float runSize) {
        const int px = std::max(1, static_cast<int>(std::lround(runSize * canvasScale)));
        item.pixelScale = runSize / static_cast<float>(px);
        item.ascent = f->Ascent(px) * item.pixelScale;
        item.descent = f->Descent(px) * item.pixelScale;
        item.lineHeight = f->LineHeight(px) * item.pixelScale;
        return px;
    };
    for (const TextRun& run : runs) {
        const float runSize = size * run.sizeScale;
        if (run.isSprite) {
            const std::vector<SpritePtr>* set = ui.FindSpriteSet(run.spriteSet);
            // A sprite that cannot be found is dropped and takes no room in the line.
            if (!set || run.spriteIndex >= static_cast<int>(set->size()) || !(*set)[run.spriteIndex])
                continue;
            Item item;
            metrics(item, runSize);
            item.sprite = (*set)[run.spriteIndex];
            const glm::vec2 native = item.sprite->PixelSize();
            const float height = item.ascent + item.descent;
            // The sprite is as tall as the text around it and keeps its proportions: a 32 x 16
            // picture gets an advance of twice its height.
            item.advance = native.y > 0 ? height * native.x / native.y : height;
            layout.items.push_back(std::move(item));
            continue;
        }
        for (size_t i = 0; i < run.text.size();) {
            Item item;
            const int px = metrics(item, runSize);
            item.codepoint = engine::NextCodepoint(run.text, i);
            item.colored = run.color.has_value();
            if (run.color) item.color = *run.color;
            if (item.codepoint != '\n') {
                // The item keeps the glyph's address, and the cached layout keeps the item, so
                // glyphs must stay in place while the layout is in use.
                item.glyph = &f->GetGlyph(item.codepoint, px, run.bold);
                item.advance = item.glyph->advance * item.pixelScale;
            }
            layout.items.push_back(std::move(item));
        }
    }

    // Lines: break at newlines, and when wrapping, after the last space that keeps the line inside.
    const bool limit = wrap && maxWidth > 0;
    // Measured without any run, to give lines that hold no items a height.
    Item base;
    metrics(base, size);
    Line line;
    size_t lastSpace = SIZE_MAX;
    // Closes the current line at `end` (exclusive) and starts another at `next`. The two differ
    // only at a newline, whose item belongs to neither line.
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        line.width = 0;
        line.ascent = 0;
        float height = 0;
        for (size_t k = line.begin; k < end; ++k) {
            const Item& it = layout.items[k];
            if (it.codepoint == '\n') continue;
            line.width += it.advance;
            line.ascent = std::max(line.ascent, it.ascent);
            height = std::max(height, it.lineHeight);
        }
        // Trailing spaces do not count towards the width the line is aligned by.
        for (size_t k = end; k > line.begin && layout.items[k - 1].codepoint == ' '; --k)
            line.width -= layout.items[k - 1].advance;
        // Empty text and blank lines come here, so even an empty string lays out as one line of
        // normal height.
        if (height == 0) {
            line.ascent = base.ascent;
            height = base.lineHeight;
        }
        line.height = height * lineSpacing;
        layout.lines.push_back(line);
        line = Line{};
        line.begin = next;
        lastSpace = SIZE_MAX;
    };
    float width = 0;
    for (size_t k = 0; k < layout.items.size(); ++k) {
        const Item& it = layout.items[k];
        if (it.codepoint == '\n') {
            finish(k, k + 1);
            width = 0;
            continue;
        }
        // A space never forces a break, so it may hang over the edge. Requiring k > line.begin
        // leaves at least one item on a line, even one wider than maxWidth.
        if (limit && width + it.advance > maxWidth && it.codepoint != ' ' && k > line.begin) {
            if (lastSpace != SIZE_MAX) {
                finish(lastSpace + 1, lastSpace + 1);
            } else {
                finish(k, k);
            }
            width = 0;
            // The items after the break already belong to the new line, so their width is summed
            // again. With items 10 wide and maxWidth 40, "aa bb" overflows at the last b; the new
            // line starts at the first b with width 10.
            for (size_t j = line.begin; j < k; ++j)
                width += layout.items[j].advance;
        }
        if (it.codepoint == ' ') lastSpace = k;
        width += it.advance;
    }
    finish(layout.items.size(), layout.items.size());

    for (const Line& l : layout.lines) {
        layout.width = std::max(layout.width, l.width);
        layout.height += l.height;
    }
    return layout;
}

// Both axes measure at fontSize, even under autoSize. The height depends on the rectangle's
// present width, so that width must be settled first.
float Text::PreferredSize(int axis) const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const float scale = CanvasScaleOf(gameObject());
    if (axis == 0) return BuildLayout(fontSize, 0.f, scale).width;
    return BuildLayout(fontSize, rect ? rect->Size().x : 0.f, scale).height;
}

Text::Layout Text::FitLayout(const UiRect& r, float scale, float& size) const {
    size = fontSize;
    if (!autoSize) return BuildLayout(size, r.width, scale);
    auto fits = [&](const Layout& l) {
        // Without wrapping only the height decides, so a long line may still run past the sides.
        return l.height <= r.height + 0.01f && (!wrap || l.width <= r.width + 0.01f);
    };
    if (Layout top = BuildLayout(maxFontSize, r.width, scale); fits(top)) {
        size = maxFontSize;
        return top;
    }
    // Bisection in which `size` and `best` always belong to `lo`. If even minFontSize does not
    // fit, it is used anyway. From 10 to 72 the gap falls to 0.5 or less after seven halvings.
    float lo = minFontSize, hi = maxFontSize;
    size = lo;
    Layout best = BuildLayout(lo, r.width, scale);
    for (int step = 0; step < 10 && hi - lo > 0.5f; ++step) {
        const float mid = (lo + hi) * 0.5f;
        Layout attempt = BuildLayout(mid, r.width, scale);
        if (fits(attempt)) {
            lo = size = mid;
            best = std::move(attempt);
        } else {
            hi = mid;
        }
    }
    return best;
}

void Text::PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) {
    Font* f = ResolveFont();
    if (!f) return;
    const float scale = CanvasScaleOf(gameObject());
    const UiRect r = rect.LocalRect();
    // A new field that affects the layout must be added to this key, or changing it would leave
    // the old layout on screen. The text is compared separately.
    const LayoutKey key{fontSize,    r.width,     r.height,
                        scale,       lineSpacing, minFontSize,
                        maxFontSize, wrap,        richText,
                        autoSize,    f,           Engine::Current().Service<UiSystem>().SpriteSetsVersion()};
    if (!cachedKey_ || !(*cachedKey_ == key) || cachedText_ != text) {
        cachedLayout_ = FitLayout(r, scale, drawnFontSize_);
        cachedKey_ = key;
        cachedText_ = text;
    }
    const Layout& layout = cachedLayout_;

    const glm::vec2 align = AnchorFraction(alignment);
    // y runs up, so this is the top edge of the first line. With r.y -50, height 100, a layout 40
    // high and middle alignment, top is 50 - 60 * 0.5 = 20.
    float top = r.y + r.height - (r.height - layout.height) * align.y;
    const glm::vec4 tint = StateTint();
    for (const Line& line : layout.lines) {
        if (overflow == Overflow::Truncate && top - line.height < r.y - 0.01f) break;
        const float baseline = top - line.ascent;
        float pen = r.x + (r.width - line.width) * align.x;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = layout.items[k];
            if (it.sprite) {
                glm::vec4 c = tint;
                // Sprites keep their own colours and take only the text's alpha.
                c.a *= color.a;
                mesh.SetTexture({it.sprite->texture.get(), 0});
                mesh.Quad({pen, baseline - it.descent, it.advance, it.ascent + it.descent}, it.sprite->Uv(),
                          c);
            } else if (it.glyph && it.glyph->page >= 0) {
                const engine::Image& page = f->Pages()[it.glyph->page]->GetImage();
                const glm::vec4 g = it.glyph->rect;
                const float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
                // A colour tag replaces the text's colour but not its alpha, so fading the text
                // fades tagged parts too.
                glm::vec4 c = it.colored ? it.color * tint : DrawColor();
                if (it.colored) c.a *= color.a;
                mesh.SetTexture({&page, 0});
                // offset.y is the glyph's top above the baseline, so its height is subtracted to
                // reach the bottom: offset 20, height 26 and scale 0.5 put it 3 units below.
                const UiRect quad{pen + it.glyph->offset.x * it.pixelScale,
                                  baseline + (it.glyph->offset.y - g.w) * it.pixelScale, g.z * it.pixelScale,
                                  g.w * it.pixelScale};
                mesh.Quad(quad, {g.x / w, g.y / h, (g.x + g.z) / w, (g.y + g.w) / h}, c);
            }
            pen += it.advance;
        }
        top -= line.height;
    }
}

} // namespace engine::ui
