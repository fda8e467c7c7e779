// The rectangle of a UI element: anchors in its parent's rectangle, a pivot, a size and a position.
//
// The engine Transform stays the truth for the hierarchy, sibling order (= draw order), local scale
// and rotation about z. Its local x, y is kept equal to the pivot's place in the parent's local space
// (parent pivot at the origin, canvas units), so code may move an element either way.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/ui_rect.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

class Canvas;

class RectTransform : public Behaviour {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Stretches to the whole parent rectangle with no margins.
    void StretchToParent();
    // Sets the size along an axis (0 x, 1 y) whatever the anchors say.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Size in canvas units, and the rectangle in the element's own local space (pivot at the origin).
    glm::vec2 Size() const;
    UiRect LocalRect() const;

    // Local space (canvas units, pivot at the origin) to canvas units (origin at the canvas' lower left)
    // and to window pixels (origin at the bottom left); local scale and rotation of every ancestor apply.
    glm::mat4 LocalToCanvas() const;
    glm::mat4 LocalToScreen() const;
    // Corners lower left, upper left, upper right, lower right.
    std::array<glm::vec2, 4> CanvasCorners() const;
    std::array<glm::vec2, 4> ScreenCorners() const;
    // Bounds of the corners.
    UiRect CanvasRect() const;
    UiRect ScreenRect() const;
    // A window pixel in the element's local space; false when the element is seen edge-on.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The canvas drawing this element (its own or the nearest above), or null.
    Canvas* GetCanvas() const;
    RectTransform* ParentRect() const;

    // Puts the Transform's local x, y where the anchors and the parent's size say.
    void ApplyToTransform();

    void Awake() override;

private:
    glm::vec2 AnchorReference() const;
    void SyncFromTransform() const;

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
    glm::vec2 sizeDelta_{100.f};
    mutable glm::vec2 anchoredPosition_{0.f};
    mutable glm::vec2 writtenLocal_{0.f}; // the local x, y we last wrote into the Transform
};

} // namespace engine::ui
