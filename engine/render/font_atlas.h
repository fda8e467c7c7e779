// Glyphs of one font at one pixel size baked into an RGBA atlas (white, coverage in alpha) with the
// metrics to lay out a line of text. Covers printable ASCII and Latin-1.
#pragma once

#include "engine/render/image_texture.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct Glyph {
    glm::vec2 uvMin{0.f}, uvMax{0.f}; // v down from the atlas's top row
    glm::vec2 size{0.f};              // pixels of the quad, its top at the line's top
    float advance = 0.f;              // pixels to the next glyph's pen position
};

class FontAtlas {
public:
    // The game's font, from the fonts-comfortaa package.
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    // Bakes the atlas; on failure logs why once and returns false, leaving the atlas empty.
    bool Load(const std::string& path, int pixelSize);
    bool Loaded() const { return texture_ != nullptr; }

    const Glyph* Find(char32_t codepoint) const;
    float LineHeight() const { return lineHeight_; }
    float LineWidth(std::u32string_view line) const;
    const std::shared_ptr<ImageTexture>& Texture() const { return texture_; }

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<ImageTexture> texture_;
    float lineHeight_ = 0.f;
};

// UTF-8 to code points; bytes that are not valid UTF-8 become U+FFFD. The second form reuses `out`.
std::u32string DecodeUtf8(std::string_view text);
void DecodeUtf8(std::string_view text, std::u32string& out);

} // namespace engine
