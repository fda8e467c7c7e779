/*
 * Checks what the Text component draws by looking at the vertices, indices and commands of the
 * canvas's draw list. Most tests change fields on one Text in a fixed rectangle, rebuild the
 * canvas at once, and then count quads or measure their bounds in window pixels. The others go
 * straight to the font: a missing file, and glyphs that no longer fit on the pages already there.
 * A font size of 60 units is 30 pixels in this window.
 */
#include "engine/core/log.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

// Starts inside out, so the first vertex replaces both ends. With no vertices the bounds stay
// inverted, which would let some one-sided comparisons pass.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds VertexBounds(const UiDrawList& list) {
    Bounds b;
    for (const UiVertex& v : list.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

class TextTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        ASSERT_NE(Ui().DefaultFont(), nullptr) << "the game's font is missing";
        // 800 x 400 units at the lower left: window pixels 0..400 x 0..200.
        RectTransform* rect = AddRect("text", nullptr, {800, 400}, {0, 0}, {400, 200});
        text = Add<Text>(rect);
        text->fontSize = 60;
    }
    // Rebuilds without running a frame, so changes to the text fields show at once. The result
    // refers to the canvas's own list, so read it before calling this again.
    const UiDrawList& Build() {
        Ui().RebuildNow();
        return Canvas().DrawList();
    }
    // Each glyph or sprite is one quad of two triangles, hence six indices.
    size_t Quads() { return Build().indices.size() / 6; }
    Text* text = nullptr;
};

TEST_F(TextTest, MissingFontFileIsReportedByName) {
    // The sink has to exist before the load, or the message would be logged before anything
    // captures it.
    engine::CaptureLogSink log;
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
}

TEST_F(TextTest, OneQuadPerVisibleGlyphFromTheFontAtlas) {
    text->text = "LEVEL 12";
    const UiDrawList& list = Build();
    EXPECT_EQ(list.indices.size() / 6, 7u); // the space draws nothing
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture.image, &Ui().DefaultFont()->Pages()[0]->GetImage());
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRectangle) {
    text->text = "Hop";
    text->alignment = TextAnchor::UpperLeft;
    Bounds upperLeft = VertexBounds(Build());
    EXPECT_LT(upperLeft.min.x, 20);
    EXPECT_GT(upperLeft.max.y, 170);

    text->alignment = TextAnchor::MiddleCenter;
    Bounds centre = VertexBounds(Build());
    EXPECT_NEAR((centre.min.x + centre.max.x) * 0.5f, 200, 4);
    EXPECT_NEAR((centre.min.y + centre.max.y) * 0.5f, 100, 8);

    text->alignment = TextAnchor::LowerRight;
    Bounds lowerRight = VertexBounds(Build());
    EXPECT_GT(lowerRight.max.x, 385);
    EXPECT_LT(lowerRight.min.y, 30);
}

TEST_F(TextTest, WrapsAtSpacesAndTruncatesWhatDoesNotFit) {
    text->text = "one two three four five six seven eight nine ten";
    const Bounds wrapped = VertexBounds(Build());
    EXPECT_LE(wrapped.max.x, 400.5f);
    // This is 60 * 0.5 * 1.5 = 45 pixels, so a taller block must hold at least two lines.
    const float oneLine = text->fontSize * 0.5f * 1.5f; // a line is well under 1.5 font sizes
    EXPECT_GT(wrapped.max.y - wrapped.min.y, oneLine);

    text->wrap = false;
    EXPECT_GT(VertexBounds(Build()).max.x, 400);

    text->wrap = true;
    // Eight one-letter lines at a 30 pixel font need about 240 pixels, more than the 200
    // available. Overflow must still draw all eight letters, while Truncate drops some and keeps
    // the rest above the bottom edge.
    text->text = "a\nb\nc\nd\ne\nf\ng\nh";
    text->overflow = Text::Overflow::Overflow;
    EXPECT_EQ(Quads(), 8u);
    text->overflow = Text::Overflow::Truncate;
    const size_t kept = Quads();
    EXPECT_LT(kept, 8u);
    EXPECT_GE(VertexBounds(Build()).min.y, 0.f);
}

TEST_F(TextTest, RichTextColoursSizesAndKeepsUnknownTags) {
    text->text = "<color=#ff0000>A</color>B";
    const UiDrawList& list = Build();
    // Two glyphs with four vertices each: 0 to 3 belong to A and 4 to 7 to B, so vertex 4 shows
    // the colour after the closing tag.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.vertices[4].color, glm::vec4(1, 1, 1, 1));

    text->text = "<i>A</i>";
    EXPECT_EQ(Quads(), 8u); // every character of the unknown tags shows

    text->text = "<size=50%>A";
    const float small = VertexBounds(Build()).max.y - VertexBounds(Build()).min.y;
    text->text = "A";
    const float full = VertexBounds(Build()).max.y - VertexBounds(Build()).min.y;
    EXPECT_NEAR(small / full, 0.5f, 0.1f);

    text->richText = false;
    // With rich text off even a known tag is drawn as typed: 3 + 1 + 4 = 8 characters.
    text->text = "<b>A</b>";
    EXPECT_EQ(Quads(), 8u);
}

TEST_F(TextTest, InlineSpriteSizedToTheLine) {
    SpritePtr coin = Ui().Builtins().coin;
    Ui().RegisterSpriteSet("swing", {coin});
    text->text = "<sprite=\"swing\" index=0> 40";
    const UiDrawList& list = Build();
    // One quad for the coin and two for the digits; the space adds none.
    ASSERT_EQ(list.indices.size() / 6, 3u);
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture.image, coin->texture.get());
    // Vertices 0 and 1 lie on the quad's left edge, bottom and top, and vertex 2 is on the right.
    // Their differences therefore give the height and the width.
    const float height = list.vertices[1].position.y - list.vertices[0].position.y;
    Font& font = *Ui().DefaultFont();
    const int px = 30; // 60 units at half a pixel per unit
    EXPECT_NEAR(height, font.Ascent(px) + font.Descent(px), 1.f);
    EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, height, 1e-3f); // square coin

    text->text = "<sprite=\"nothing\" index=0>40"; // an unknown set draws nothing in its place
    EXPECT_EQ(Quads(), 2u);
}

TEST_F(TextTest, AutoSizeShrinksLongTextToFit) {
    text->text = "a very long title that cannot fit at full size";
    text->autoSize = true;
    // The upper limit for auto sizing is maxFontSize, not the fontSize of 60 from SetUp: the short
    // text below is drawn at the full 200.
    text->maxFontSize = 200;
    const Bounds b = VertexBounds(Build());
    EXPECT_LT(text->DrawnFontSize(), 200);
    EXPECT_GE(b.min.y, -0.5f);
    EXPECT_LE(b.max.x, 400.5f);

    text->text = "ok";
    // The drawn size is settled while building, so a rebuild has to come before it is read.
    Build();
    EXPECT_EQ(text->DrawnFontSize(), 200);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    text->text = "ab";
    // Axis 0 is the width and axis 1 the height, so repeating the letters should about double the
    // first.
    const float two = text->PreferredSize(0);
    text->text = "abab";
    EXPECT_NEAR(text->PreferredSize(0), two * 2, 2);
    EXPECT_GT(text->PreferredSize(1), 0);
}

TEST_F(TextTest, GlyphsSpillToNewPagesWithoutMovingOldOnes) {
    Font& font = *Ui().DefaultFont();
    // Taken as a copy, because the many lookups below may change the font's storage before the
    // values are compared.
    const Font::Glyph first = font.GetGlyph('W', 200, false);
    const size_t pagesBefore = font.Pages().size();
    // Twenty-six bold glyphs at 220 pixels cannot share a page 512 pixels wide with room to spare,
    // so new pages are needed. The old glyph must keep its page and rectangle, since text already
    // built refers to them.
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
        font.GetGlyph(c, 220, true);
    EXPECT_GT(font.Pages().size(), pagesBefore);
    const Font::Glyph& again = font.GetGlyph('W', 200, false);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.rect, first.rect);
    for (const auto& page : font.Pages())
        EXPECT_EQ(page->Width(), 512);
}

} // namespace
