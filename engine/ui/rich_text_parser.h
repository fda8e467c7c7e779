// Splits rich text into runs of one style. Tags: <b>...</b>, <color=#rrggbb> or #rrggbbaa (or a few
// names) ...</color>, <size=NN%>...</size> (a share of the text's font size), and
// <sprite="set" index=N> for an inline sprite. Colour and size tags nest; a closing tag with nothing
// open is dropped; any other tag, or a malformed one, stays in the text as written.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextRun {
    std::string text; // UTF-8; empty for a sprite
    bool bold = false;
    std::optional<glm::vec4> color; // none: the text's own colour
    float sizeScale = 1.f;
    bool isSprite = false;
    std::string spriteSet;
    int spriteIndex = 0;

    bool operator==(const TextRun&) const = default;
};

class RichTextParser {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // Colour from "#rrggbb", "#rrggbbaa" or a name; none when it is neither.
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

} // namespace engine::ui
