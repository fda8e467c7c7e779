// A sprite (or plain colour) drawn simple, nine-sliced or partly filled.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: the edge the fill starts from.
    enum class FillOrigin {
        Left = 0,
        Right = 1,
        Bottom = 0,
        Top = 1,
        RadialBottom = 0,
        RadialRight = 1,
        RadialTop = 2,
        RadialLeft = 3
    };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool fillCenter = true;              // sliced: draw the middle part
    float pixelsPerUnitMultiplier = 1.f; // sliced: below 1 widens the borders (rounder corners)
    bool preserveAspect = false;         // simple and filled: keep the sprite's shape inside the rectangle

    void PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) override;
    float PreferredSize(int axis) const override;

    // The native size of the sprite in canvas units.
    void SetNativeSize();

private:
    UiRect DrawRect(const RectTransform& rect) const;
    void Simple(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const;
    void Sliced(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const;
    void Filled(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const;
    void Radial(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color, float amount) const;
};

} // namespace engine::ui
