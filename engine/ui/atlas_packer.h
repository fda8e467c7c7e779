// Shelf packing of rectangles into a picture of fixed width whose height may grow.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine::ui {

class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

    // Place for a w x h block (top-left corner, rows from the top), or nothing when the height is used up.
    std::optional<glm::ivec2> Pack(int w, int h);
    // Lets the packer use more rows after the picture has grown.
    void SetHeight(int height) { height_ = height; }
    int Height() const { return height_; }
    int Width() const { return width_; }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, padding_;
    int nextY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace engine::ui
