/*
 * Checks UTF-8 decoding on its own, then a font atlas baked from the default game font, and last a
 * load that fails. The font tests share a fixture that loads the file afresh for each test and
 * skips when it cannot.
 */
#include "engine/render/font_atlas.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(DecodeUtf8, DecodesMultiByteSequencesAndReplacesBrokenOnes) {
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9, and E2 82 AC gives (2 << 12) | (2 << 6) | 0x2C = 0x20AC.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', U'\u00E9', U'\u20AC'}));
    // The literal is split because a hex escape would take the following b as another digit.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{U'\uFFFD', U'b'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{U'\uFFFD'}) << "cut short";
    // The broken lead byte costs one replacement character, and the letter after it is kept.
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "a"),
              (std::u32string{U'\uFFFD', U'a'}))
        << "continuation missing";
}

class GameFont : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font_.Load(FontAtlas::kDefaultFontPath, 32)) GTEST_SKIP() << "the game font is not installed";
    }
    FontAtlas font_;
};

TEST_F(GameFont, BakesPrintableGlyphsWithMetrics) {
    const Glyph* a = font_.Find(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->advance, 0.f);
    EXPECT_GT(a->size.x, 0.f);
    EXPECT_LT(a->uvMin.x, a->uvMax.x);
    EXPECT_NE(font_.Find(U'\u00E9'), nullptr) << "Latin-1 is covered";
    EXPECT_FLOAT_EQ(font_.LineWidth(U"AA"), 2.f * a->advance);
    EXPECT_GT(font_.LineHeight(), 20.f);
    ASSERT_NE(font_.Texture(), nullptr);
    const Image& atlas = font_.Texture()->GetImage();
    int covered = 0;
    // Starts at 3 and steps by 4 to read the alpha byte of each RGBA pixel.
    for (size_t i = 3; i < atlas.rgba.size(); i += 4)
        covered += atlas.rgba[i] > 128;
    EXPECT_GT(covered, 1000);
}

TEST_F(GameFont, UnknownCharactersFallBackToTheReplacementGlyph) {
    // Compares pointers: both lookups must return the very same glyph.
    EXPECT_EQ(font_.Find(U'\u4E2D'), font_.Find(U'\uFFFD'));
}

TEST(FontAtlas, MissingFontFileIsReportedAndLeavesItEmpty) {
    CaptureLogSink log;
    FontAtlas font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", 32));
    EXPECT_FALSE(font.Loaded());
    EXPECT_EQ(font.Find(U'A'), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
