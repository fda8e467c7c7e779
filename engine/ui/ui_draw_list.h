// What the UI canvas hands to the renderer each frame: textured, coloured triangles in window pixels
// (origin at the bottom left), drawn in order over the 3D picture.
#pragma once

#include <cstddef> // image.h uses size_t without including it

#include "engine/render/image.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::ui {

struct UiVertex {
    glm::vec2 position; // window pixels
    glm::vec2 uv;       // 0..1, v down from the top row of the image
    glm::vec4 color;    // straight (not premultiplied) RGBA, 0..1
};

struct UiTexture {
    const Image* image = nullptr; // CPU picture (atlas, sprite); null draws plain colour
    uint32_t renderTexture = 0;   // or a render texture of the renderer's (item thumbnails)
};

struct UiDrawCommand {
    UiTexture texture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    glm::ivec4 clipRect{0}; // x, y, width, height in window pixels (origin bottom left)
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace engine::ui
