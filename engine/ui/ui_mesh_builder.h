// Appends a graphic's triangles to a canvas' draw list: local canvas-unit positions go through the
// element's local-to-screen matrix, colours take the canvas groups' alpha, and draw commands merge
// while texture and clip stay the same.
#pragma once

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

#include <glm/mat4x4.hpp>
#include <optional>

namespace engine::ui {

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : list_(list) {}

    void SetTransform(const glm::mat4& localToScreen) { matrix_ = localToScreen; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    void SetClip(const std::optional<glm::ivec4>& clip) { clip_ = clip; }
    void SetTexture(const UiTexture& texture) { texture_ = texture; }
    float Alpha() const { return alpha_; }

    uint32_t Vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // A rectangle with uv = (u left, v top, u right, v bottom).
    void Quad(const UiRect& local, glm::vec4 uv, glm::vec4 color);

private:
    UiDrawList& list_;
    glm::mat4 matrix_{1.f};
    float alpha_ = 1.f;
    std::optional<glm::ivec4> clip_;
    UiTexture texture_;
};

} // namespace engine::ui
