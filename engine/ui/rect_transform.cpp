/*
 * Computes an element's size from its parent's size, the anchors and the size delta, and its place
 * from the anchors, the pivot and the anchored position, and writes the place to the Transform.
 * Each setter first takes in moves made on the Transform from outside, then changes its fields and
 * calls ApplyToTransform. Sizes are worked out afresh on each call, but places are stored, so a
 * child follows a change of its parent's rectangle once ApplyToTransform runs on that child. The
 * matrix methods start from the Transform and serve the corners, bounds and hit tests.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>

namespace engine::ui {

void RectTransform::Awake() {
    // Until a first write writtenLocal_ is zero, so a place the Transform already had becomes part
    // of the anchored position.
    ApplyToTransform();
}

// A difference from the last written place means other code moved the Transform: written x 10,
// found 15, adds 5 to the anchored position. Const getters need this too, hence the mutable
// fields.
void RectTransform::SyncFromTransform() const {
    const glm::vec2 local(transform().LocalPosition());
    if (local != writtenLocal_) {
        anchoredPosition_ += local - writtenLocal_;
        writtenLocal_ = local;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    ApplyToTransform();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    ApplyToTransform();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyToTransform();
}

void RectTransform::SetPivot(glm::vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    ApplyToTransform();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    ApplyToTransform();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    // Without this first, ApplyToTransform would add a pending outside move to the new value.
    SyncFromTransform();
    anchoredPosition_ = v;
    ApplyToTransform();
}

void RectTransform::StretchToParent() {
    SyncFromTransform();
    anchorMin_ = glm::vec2(0.f);
    anchorMax_ = glm::vec2(1.f);
    sizeDelta_ = glm::vec2(0.f);
    anchoredPosition_ = glm::vec2(0.f);
    ApplyToTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.f;
    glm::vec2 delta = SizeDelta();
    // Size() solved for the delta: 300 wanted in a parent of 400 with anchors 0 and 1 gives -100.
    delta[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::Size() const {
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) return canvas->CanvasSize();
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.f);
    // Parent 400, anchors 0.25 and 0.75 and delta 20 give 220.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UiRect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.f);
    const UiRect p = parent->LocalRect();
    // The pivot picks a point between the anchors: a parent 400 wide with a centred pivot, anchors
    // 0 and 1 and pivot 0.25 give -200 + 100 = -100.
    return p.Min() + p.Size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::ApplyToTransform() {
    if (gameObject().GetComponent<Canvas>()) return; // a canvas covers the screen wherever it sits
    SyncFromTransform();
    const glm::vec2 local = AnchorReference() + anchoredPosition_;
    if (local == writtenLocal_ && glm::vec2(transform().LocalPosition()) == local) return;
    const float z = transform().LocalPosition().z;
    transform().SetLocalPosition(glm::vec3(local, z));
    // Remembers our own write, or the next sync would take it for an outside move.
    writtenLocal_ = local;
}

glm::mat4 RectTransform::LocalToCanvas() const {
    const glm::mat4& world = transform().LocalToWorldMatrix();
    const Canvas* canvas = GetCanvas();
    if (!canvas) return world;
    const RectTransform* canvasRect = canvas->gameObject().GetComponent<RectTransform>();
    // Moves the origin from the canvas pivot to its lower left corner: a canvas of 800 by 600 with
    // a centred pivot adds (400, 300).
    const glm::vec2 origin = canvasRect ? canvas->CanvasSize() * canvasRect->Pivot() : glm::vec2(0.f);
    const glm::mat4 canvasWorld = canvas->transform().LocalToWorldMatrix();
    if (&canvas->gameObject() == &gameObject()) return glm::translate(glm::mat4(1.f), glm::vec3(origin, 0.f));
    return glm::translate(glm::mat4(1.f), glm::vec3(origin, 0.f)) * glm::inverse(canvasWorld) * world;
}

glm::mat4 RectTransform::LocalToScreen() const {
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    return glm::scale(glm::mat4(1.f), glm::vec3(scale, scale, 1.f)) * LocalToCanvas();
}

namespace {
std::array<glm::vec2, 4> Corners(const glm::mat4& m, const UiRect& r) {
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.f, 1.f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}
UiRect Bounds(const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}
} // namespace

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    return Corners(LocalToCanvas(), LocalRect());
}
std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    return Corners(LocalToScreen(), LocalRect());
}
UiRect RectTransform::CanvasRect() const {
    return Bounds(CanvasCorners());
}
UiRect RectTransform::ScreenRect() const {
    return Bounds(ScreenCorners());
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat4 m = LocalToScreen();
    // Solve the 2D affine part; the UI lives in the z = 0 plane.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    // A scale near zero or an edge-on turn has no usable inverse; local is then left untouched, so
    // callers must check the result.
    if (std::abs(glm::determinant(a)) < 1e-9f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // The test runs in local space, so a rotated element is hit only within its own rectangle, not
    // its wider screen bounds.
    return ScreenToLocal(screen, local) && LocalRect().Contains(local);
}

} // namespace engine::ui
