// A region of an atlas picture, with nine-slice borders and a pixel density.
#pragma once

#include <cstddef> // image.h uses size_t without including it

#include "engine/render/image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<engine::Image> texture;
    glm::vec4 rect{0.f};   // x, y (rows from the top), width, height in texture pixels
    glm::vec4 border{0.f}; // left, bottom, right, top in pixels, for nine-slicing
    float pixelsPerUnit = 100.f;

    glm::vec2 PixelSize() const { return {rect.z, rect.w}; }
    // Size in canvas units: at the default 100 pixels per unit one sprite pixel is one canvas unit.
    glm::vec2 UnitSize() const { return PixelSize() * (100.f / pixelsPerUnit); }
    glm::vec4 UnitBorder() const { return border * (100.f / pixelsPerUnit); }
    // u left, v top, u right, v bottom (v runs down from the top row).
    glm::vec4 Uv() const {
        if (!texture || texture->width == 0 || texture->height == 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine::ui
