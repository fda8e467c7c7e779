/*
 * Writes vertices and indices into the draw list using the transform, alpha, clip and texture set
 * beforehand. Those apply to later calls only, so they must be set before the geometry they are
 * meant for.
 */
#include "engine/ui/ui_mesh_builder.h"

namespace engine::ui {

uint32_t UiMeshBuilder::Vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color) {
    const glm::vec2 screen(matrix_ * glm::vec4(local, 0.f, 1.f));
    color.a *= alpha_;
    list_.vertices.push_back({screen, uv, color});
    return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void UiMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const bool clip = clip_.has_value();
    const glm::ivec4 rect = clip ? *clip_ : glm::ivec4(0);
    UiDrawCommand* last = list_.commands.empty() ? nullptr : &list_.commands.back();
    // Merging also needs the last command's indices to end where the list ends, since a command
    // covers one unbroken range.
    const bool same = last && last->texture.image == texture_.image &&
                      last->texture.renderTexture == texture_.renderTexture && last->clip == clip &&
                      (!clip || last->clipRect == rect) &&
                      last->firstIndex + last->indexCount == list_.indices.size();
    if (!same) {
        list_.commands.push_back({texture_, static_cast<uint32_t>(list_.indices.size()), 0, clip, rect});
        // Fetched again because push_back may move the commands.
        last = &list_.commands.back();
    }
    list_.indices.insert(list_.indices.end(), {a, b, c});
    last->indexCount += 3;
}

// Positions run up while v runs down, so the bottom corners take uv.w and the top ones uv.y.
void UiMeshBuilder::Quad(const UiRect& r, glm::vec4 uv, glm::vec4 color) {
    const uint32_t a = Vertex({r.x, r.y}, {uv.x, uv.w}, color);
    const uint32_t b = Vertex({r.x, r.y + r.height}, {uv.x, uv.y}, color);
    const uint32_t c = Vertex({r.x + r.width, r.y + r.height}, {uv.z, uv.y}, color);
    const uint32_t d = Vertex({r.x + r.width, r.y}, {uv.z, uv.w}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

} // namespace engine::ui
