// A TrueType font through SDL_ttf, for the UI's texts and the world's text meshes alike. Glyphs are
// rasterised at the pixel size they are drawn at (so text stays crisp at any canvas scale), cropped
// and packed into atlas pages: white with coverage as alpha. A page never changes size; when one is
// full the next begins, so coordinates handed out stay valid.
#pragma once

#include "engine/render/image_texture.h"
#include "engine/ui/atlas_packer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine::ui {

class Font {
public:
    struct Glyph {
        int page = -1;         // -1: nothing to draw (a space)
        glm::vec4 rect{0.f};   // x, y (rows from the top), width, height in page pixels
        glm::vec2 offset{0.f}; // bitmap's left from the pen, top above the baseline, in pixels
        float advance = 0.f;   // pixels
    };

    // Null, with an error naming the file, when the font cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `bold` thickens the outline of the face (a fake bold on top of the face's own weight).
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, bool bold);
    float Ascent(int pixelSize);  // pixels above the baseline
    float Descent(int pixelSize); // pixels below the baseline (positive)
    float LineHeight(int pixelSize);

    // Each page is an image (what the UI draws from) that uploads itself as a texture when a material
    // samples it.
    const std::vector<std::shared_ptr<engine::ImageTexture>>& Pages() const { return pages_; }
    const std::string& Path() const { return path_; }

private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    _TTF_Font* Face(int pixelSize, bool bold);
    Glyph Rasterise(uint32_t codepoint, int pixelSize, bool bold);
    glm::ivec2 Place(int w, int h, int& page);

    std::string path_;
    std::unordered_map<int, _TTF_Font*> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<engine::ImageTexture>> pages_;
    std::vector<AtlasPacker> packers_;
};

} // namespace engine::ui
