/*
 * Turns characters into white bitmaps on 512 x 512 pages, once for each codepoint, pixel size and
 * weight. GetGlyph looks in glyphs_ and on a miss calls Rasterise, which gets a face from Face,
 * crops the drawn cell and asks Place for room. pages_ and packers_ grow together, so one index
 * means the same page in both.
 */
#include "engine/ui/font.h"

#include "engine/core/log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>

namespace engine::ui {

namespace {
constexpr int kPageSize = 512;
constexpr int kMinPixels = 4, kMaxPixels = 256;
// Face and GetGlyph both clamp before building their keys, so 300 px and 256 px share one entry.
int ClampSize(int px) {
    return std::clamp(px, kMinPixels, kMaxPixels);
}
} // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        Log::Error("font file not found: " + path);
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(path));
    // Opens one face now, so that an unreadable file fails at loading and not at the first text.
    if (!font->Face(32, false)) return nullptr;
    return font;
}

Font::~Font() {
    // SDL_ttf must still be running here, so fonts have to go before any TTF_Quit.
    for (auto& [key, face] : faces_)
        TTF_CloseFont(face);
}

_TTF_Font* Font::Face(int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    // The lowest bit is the weight: 32 px gives 64 for regular and 65 for bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!face) {
        Log::Error("cannot open font " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    faces_[key] = face;
    return face;
}

float Font::Ascent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    return face ? static_cast<float>(TTF_FontAscent(face)) : 0.f;
}

float Font::Descent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    // SDL_ttf gives the descent as a negative number.
    return face ? static_cast<float>(-TTF_FontDescent(face)) : 0.f;
}

float Font::LineHeight(int pixelSize) {
    TTF_Font* face = Face(pixelSize, false);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0.f;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    // Bits 0 to 31 hold the codepoint, 32 to 47 the size (at most 256) and 48 the weight, so the
    // parts cannot overlap.
    const uint64_t key = uint64_t(codepoint) | (uint64_t(pixelSize) << 32) | (uint64_t(bold ? 1 : 0) << 48);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // A glyph that could not be drawn is stored too and not tried again. References into an
    // unordered_map survive later insertions, so callers may hold the result while the font lives.
    return glyphs_.emplace(key, Rasterise(codepoint, pixelSize, bold)).first->second;
}

glm::ivec2 Font::Place(int w, int h, int& page) {
    // Older pages are tried first, so small glyphs still fill the room left on them.
    for (size_t i = 0; i < packers_.size(); ++i)
        if (auto at = packers_[i].Pack(w, h)) {
            page = static_cast<int>(i);
            return *at;
        }
    pages_.push_back(
        std::make_shared<engine::ImageTexture>(engine::Image(kPageSize, kPageSize), false, true));
    // Padding 2 leaves a clear pixel on every side: a glyph 10 wide takes 12 columns and starts 1
    // in.
    packers_.emplace_back(kPageSize, kPageSize, 2);
    page = static_cast<int>(pages_.size() - 1);
    return packers_.back().Pack(w, h).value_or(glm::ivec2(0));
}

Font::Glyph Font::Rasterise(uint32_t codepoint, int pixelSize, bool bold) {
    Glyph glyph;
    TTF_Font* face = Face(pixelSize, bold);
    if (!face) return glyph;
    if (!TTF_GlyphIsProvided32(face, codepoint)) codepoint = '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    // Set before drawing, so a space or a failed drawing still moves the pen.
    glyph.advance = static_cast<float>(advance);

    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!cell) return glyph;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which puts alpha at byte
    // 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(cell);
    if (!rgba) return glyph;

    // Crop to the inked pixels; the cell's top row sits at the ascent.
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // Starts as an inside-out box; if no pixel has ink, x1 stays -1 and the glyph keeps page -1.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0 && y1 >= 0) {
        // Both ends are inclusive: ink from column 3 to 12 is 10 wide.
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int page = 0;
        const glm::ivec2 at = Place(w, h, page);
        engine::Image& image = pages_[page]->GetImage();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* out = image.Pixel(at.x + x, at.y + y);
                out[0] = out[1] = out[2] = 255;
                out[3] = alphaAt(x0 + x, y0 + y);
            }
        // Marks the image as changed, since its pixels were written in place.
        ++image.version;
        glyph.page = page;
        glyph.rect = glm::vec4(at.x, at.y, w, h);
        // A glyph reaching left of the pen is drawn shifted right in its cell.
        glyph.offset = glm::vec2(static_cast<float>(x0 + std::min(minx, 0)),
                                 static_cast<float>(TTF_FontAscent(face) - y0));
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

} // namespace engine::ui
