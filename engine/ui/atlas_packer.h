// Packs rectangles into a picture of fixed width whose height may grow (stb_rect_pack's skyline
// packer, one rectangle at a time, so places handed out never move).
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace engine::ui {

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding);
    ~AtlasPacker();
    AtlasPacker(AtlasPacker&&) noexcept;
    AtlasPacker& operator=(AtlasPacker&&) noexcept;

    // Place for a w x h block (top-left corner, rows from the top), or nothing when the height is used up.
    std::optional<glm::ivec2> Pack(int w, int h);
    // Lets the packer use more rows after the picture has grown.
    void SetHeight(int height);
    int Height() const;
    int Width() const { return width_; }

private:
    struct Skyline;
    std::unique_ptr<Skyline> skyline_;
    int width_, padding_;
};

} // namespace engine::ui
