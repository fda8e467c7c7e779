/*
 * Feeds short markup strings to the rich text parser and compares the runs it returns with runs
 * built by hand. A run is a piece of text, or one sprite, with a single style, so each change of
 * style starts a new run. Small builder functions describe the expected runs, and one
 * parameterised test compares them field by field. The rows cover nesting, closing tags, sprites,
 * and markup that is unknown or malformed and has to survive as plain text.
 */
#include "engine/ui/rich_text_parser.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::RichTextParser;
using engine::ui::TextRun;

// The base for the other text builders: fields not set here keep TextRun's defaults, so an
// expected run differs from plain text just where a builder says so.
TextRun Plain(std::string text) {
    TextRun run;
    run.text = std::move(text);
    return run;
}
TextRun Bold(std::string text) {
    TextRun run = Plain(std::move(text));
    run.bold = true;
    return run;
}
TextRun Colored(std::string text, glm::vec4 color) {
    TextRun run = Plain(std::move(text));
    run.color = color;
    return run;
}
TextRun Sized(std::string text, float scale) {
    TextRun run = Plain(std::move(text));
    run.sizeScale = scale;
    return run;
}
// The text stays empty, and the comparison checks that too, so a sprite tag must not leave its own
// characters in the run.
TextRun SpriteRun(std::string set, int index, float scale = 1.f) {
    TextRun run;
    run.isSprite = true;
    run.spriteSet = std::move(set);
    run.spriteIndex = index;
    run.sizeScale = scale;
    return run;
}

struct ParseCase {
    const char* name;
    const char* input;
    std::vector<TextRun> runs;
};

class RichTextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParsing, Runs) {
    const ParseCase& c = GetParam();
    const std::vector<TextRun> runs = RichTextParser::Parse(c.input);
    // Stops the test on a different count, because the loop indexes both vectors with the same i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << "run " << i;
        EXPECT_EQ(runs[i].sizeScale, c.runs[i].sizeScale) << "run " << i;
        EXPECT_EQ(runs[i].isSprite, c.runs[i].isSprite) << "run " << i;
        EXPECT_EQ(runs[i].spriteSet, c.runs[i].spriteSet) << "run " << i;
        EXPECT_EQ(runs[i].spriteIndex, c.runs[i].spriteIndex) << "run " << i;
        // Both sides must agree on having a colour before either optional is dereferenced below.
        ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << "run " << i;
        if (runs[i].color) {
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR((*runs[i].color)[k], (*c.runs[i].color)[k], 1e-3f);
        }
    }
}

const glm::vec4 kRed(1, 0, 0, 1);
// 80 in hexadecimal is 128, so the alpha of #0000ff80 is 128 / 255, about 0.502.
const glm::vec4 kHalfBlue(0, 0, 1, 128 / 255.f);

// Sizes are shares of the base size and do not multiply: 200% inside 50% gives 2, not 1, and its
// closing tag goes back to 0.5. Tags left open last to the end of the string. Rejected tags stay
// in the text as written and merge with what follows, while stray closing tags vanish without
// splitting the run, so "a" and "b" come back as one "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        ParseCase{"PlainText", "LEVEL 3", {Plain("LEVEL 3")}}, ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "a<b>b</b>c", {Plain("a"), Bold("b"), Plain("c")}},
        ParseCase{"ColourRgb", "<color=#ff0000>hot</color> cold", {Colored("hot", kRed), Plain(" cold")}},
        ParseCase{"ColourRgba", "<color=#0000ff80>x</color>", {Colored("x", kHalfBlue)}},
        ParseCase{"ColourName", "<color=red>x", {Colored("x", kRed)}},
        ParseCase{"NestedColoursRestoreTheOuter",
                  "<color=#ff0000>a<color=#0000ff80>b</color>c</color>",
                  {Colored("a", kRed), Colored("b", kHalfBlue), Colored("c", kRed)}},
        ParseCase{"BoldInsideColour",
                  "<color=#ff0000>a<b>b</b></color>",
                  {Colored("a", kRed),
                   [] {
                       // No builder combines colour and bold, so this run is put together in
                       // place.
                       TextRun r = Colored("b", kRed);
                       r.bold = true;
                       return r;
                   }()}},
        ParseCase{"SizeIsAShareOfTheBaseSize", "<size=75%>a<size=100%>b", {Sized("a", 0.75f), Plain("b")}},
        ParseCase{"SizeClosesToTheOuter",
                  "<size=50%>a<size=200%>b</size>c</size>d",
                  {Sized("a", 0.5f), Sized("b", 2.f), Sized("c", 0.5f), Plain("d")}},
        ParseCase{"CoinLine",
                  "<size=75%><sprite=\"swing\" index=0> <size=100%>40",
                  {SpriteRun("swing", 0, 0.75f), Sized(" ", 0.75f), Plain("40")}},
        ParseCase{"SpriteUnquotedSetAndIndex", "<sprite=icons index=3>", {SpriteRun("icons", 3)}},
        ParseCase{"SpriteIndexOnly", "<sprite=2>", {SpriteRun("default", 2)}},
        ParseCase{"UnknownTagIsText", "<i>x</i>", {Plain("<i>x</i>")}},
        ParseCase{"MalformedColourIsText", "<color=#12>x", {Plain("<color=#12>x")}},
        ParseCase{"MalformedSizeIsText", "<size=big>x", {Plain("<size=big>x")}},
        ParseCase{"MalformedSpriteIsText", "<sprite=\"a\" index=-1>", {Plain("<sprite=\"a\" index=-1>")}},
        ParseCase{"UnclosedBracketIsText", "a < b", {Plain("a < b")}},
        ParseCase{"TagInsideLiteralBracket", "<<b>x", {Plain("<"), Bold("x")}},
        ParseCase{"StrayClosingTagsDropped", "a</b></color></size>b", {Plain("ab")}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
