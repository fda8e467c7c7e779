/*
 * Renders a font's glyphs with SDL_ttf, packs them into one texture, and answers glyph and width
 * queries from the resulting table. Load works in three passes: bake surfaces, choose a place for
 * each, then copy the pixels and record the metrics. The atlas height is known only after the
 * second pass, which is why the surfaces are held until the third. The UTF-8 decoder produces the
 * code points that Find and LineWidth take.
 */
#include "engine/render/font_atlas.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
// Empty pixels between glyphs keep filtered sampling from picking up a neighbour.
constexpr int kPadding = 2;

// `surface` is owned by the entry until the copy loop in Load frees it.
struct Baked {
    char32_t codepoint;
    SDL_Surface* surface;
    int advance;
};

} // namespace

bool FontAtlas::Load(const std::string& path, int pixelSize) {
    // The old atlas goes first, so a failed load leaves no glyphs or texture behind.
    glyphs_.clear();
    texture_.reset();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("FontAtlas: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("FontAtlas: cannot open the font " + path + ": " + TTF_GetError());
        return false;
    }
    lineHeight_ = static_cast<float>(TTF_FontHeight(font));

    std::vector<Baked> baked;
    auto bake = [&](char32_t c) {
        if (!TTF_GlyphIsProvided32(font, c)) return;
        int minX, maxX, minY, maxY, advance;
        if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
        if (!rendered) return;
        // The copy below moves four bytes per pixel, so every surface is brought to the atlas's
        // byte order first.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (rgba) baked.push_back({c, rgba, advance});
    };
    for (char32_t c = 32; c < 127; ++c)
        bake(c);
    for (char32_t c = 160; c < 256; ++c)
        bake(c);
    // The replacement character, which Find returns for characters the atlas lacks.
    bake(U'\uFFFD');
    TTF_CloseFont(font);

    // Shelf packing, rows of the font's height.
    int x = kPadding, y = kPadding, shelf = 0;
    std::vector<glm::ivec2> places;
    for (const Baked& b : baked) {
        // Starts a new row when glyph and padding do not fit: a glyph 20 wide at x = 1003 would
        // need 1025 of 1024 pixels, so it moves to x = 2.
        if (x + b.surface->w + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += b.surface->w + kPadding;
        shelf = std::max(shelf, b.surface->h);
    }
    int height = 1;
    // Rounds up to a power of two: y = 60 with a shelf of 30 needs 92 rows and gets 128.
    while (height < y + shelf + kPadding)
        height *= 2;

    Image atlas(kAtlasWidth, height);
    for (size_t i = 0; i < baked.size(); ++i) {
        SDL_Surface* s = baked[i].surface;
        SDL_LockSurface(s);
        for (int row = 0; row < s->h; ++row) {
            // Rows are stepped by pitch, which can exceed the width times 4 when SDL pads them.
            const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch;
            std::memcpy(atlas.Pixel(places[i].x, places[i].y + row), src, static_cast<size_t>(s->w) * 4);
        }
        SDL_UnlockSurface(s);
        Glyph g;
        g.uvMin = glm::vec2(places[i]) / glm::vec2(atlas.width, atlas.height);
        g.uvMax = glm::vec2(places[i] + glm::ivec2(s->w, s->h)) / glm::vec2(atlas.width, atlas.height);
        g.size = glm::vec2(s->w, s->h);
        g.advance = static_cast<float>(baked[i].advance);
        glyphs_[baked[i].codepoint] = g;
        SDL_FreeSurface(s);
    }
    texture_ = std::make_shared<ImageTexture>(std::move(atlas), false, true);
    return true;
}

// Null only when the font supplied neither the character nor U+FFFD. The pointer is good until the
// next Load.
const Glyph* FontAtlas::Find(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'\uFFFD'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

float FontAtlas::LineWidth(std::u32string_view line) const {
    float width = 0.f;
    for (char32_t c : line)
        if (const Glyph* g = Find(c)) width += g->advance;
    return width;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading byte gives the sequence length; 0 marks a stray continuation byte or an
        // impossible lead.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 A9 the mask is 1F, leaving 3, and the loop
        // appends 29 to give E9, which is é.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : U'\uFFFD');
        // After a broken sequence only the lead byte is skipped, so C3 41 yields U+FFFD and then
        // A.
        i += valid ? length : 1;
    }
}

} // namespace engine
