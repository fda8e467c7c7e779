// Base of everything a canvas draws: a colour, whether it catches the pointer, and its triangles.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_mesh_builder.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;

    // Adds the triangles in the element's local space (canvas units, pivot at the origin).
    virtual void PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) = 0;
    // Whether a point in local space is on the graphic; the rectangle by default.
    virtual bool RaycastLocal(glm::vec2 local, const RectTransform& rect) const;

    // A multiplier set by a control for its pressed or disabled look; colour × tint is drawn.
    void SetStateTint(glm::vec4 tint) { stateTint_ = tint; }
    glm::vec4 StateTint() const { return stateTint_; }
    glm::vec4 DrawColor() const { return color * stateTint_; }

    void Awake() override;

private:
    glm::vec4 stateTint_{1.f};
};

} // namespace engine::ui
