// A whole texture (a CPU picture or a render texture of the renderer's) drawn into the rectangle.
#pragma once

#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    UiTexture texture;
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f}; // u left, v top, u right, v bottom

    void PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) override;
};

} // namespace engine::ui
