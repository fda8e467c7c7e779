/*
 * Turns a sprite, or no sprite, into triangles for the canvas. PopulateMesh picks the texture, UVs
 * and colour, lets DrawRect fit the rectangle to the sprite's shape, and hands over to the method
 * for the image type. Sliced falls back to Simple when there are no borders, and Filled passes
 * radial fills on to Radial.
 */
#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <vector>

namespace engine::ui {

namespace {

// uv holds left, top, right, bottom while y grows upwards, so v runs from uv.w at the bottom edge
// to uv.y at the top. A side of zero length maps to the left or bottom edge instead of dividing by
// zero.
glm::vec2 UvAt(const UiRect& r, glm::vec4 uv, glm::vec2 p) {
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0.f;
    const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0.f;
    return {uv.x + (uv.z - uv.x) * fx, uv.w + (uv.y - uv.w) * fy};
}

} // namespace

float Image::PreferredSize(int axis) const {
    if (!sprite) return 0.f;
    if (type == Type::Sliced) {
        // The middle of a sliced sprite stretches, so only its borders ask for room.
        const glm::vec4 b = sprite->UnitBorder();
        return axis == 0 ? b.x + b.z : b.y + b.w;
    }
    return sprite->UnitSize()[axis];
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(0, sprite->UnitSize().x);
        rect->SetSizeWithCurrentAnchors(1, sprite->UnitSize().y);
    }
}

UiRect Image::DrawRect(const RectTransform& rect) const {
    UiRect r = rect.LocalRect();
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    const glm::vec2 native = sprite->PixelSize();
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = native.x / native.y;
    const glm::vec2 pivot = rect.Pivot();
    // A rectangle wider in shape than the sprite keeps its height: 200 × 100 with a square sprite
    // draws 100 wide, and a pivot of 0.5 moves it right by 50.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) {
    mesh.SetTexture({sprite && sprite->texture ? sprite->texture.get() : nullptr, 0});
    const glm::vec4 uv = sprite ? sprite->Uv() : glm::vec4(0, 0, 1, 1);
    const UiRect r = DrawRect(rect);
    const glm::vec4 c = DrawColor();
    switch (type) {
    case Type::Simple:
        Simple(mesh, r, uv, c);
        break;
    case Type::Sliced:
        Sliced(mesh, r, uv, c);
        break;
    case Type::Filled:
        Filled(mesh, r, uv, c);
        break;
    }
}

void Image::Simple(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const {
    mesh.Quad(r, uv, color);
}

void Image::Sliced(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const {
    if (!sprite || sprite->border == glm::vec4(0.f)) return Simple(mesh, r, uv, color);
    // A multiplier of 0.5 doubles the borders; the lower limit avoids dividing by zero.
    glm::vec4 b = sprite->UnitBorder() / std::max(pixelsPerUnitMultiplier, 1e-3f); // left, bottom, right, top
    // Borders wider than the rectangle shrink together so the corners still meet.
    const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;

    const glm::vec2 tex(sprite->texture->width, sprite->texture->height);
    // UVs use the unscaled pixel borders, so a shrunk corner still shows its whole artwork: 16
    // pixels of a 64-pixel texture are 0.25.
    const glm::vec4 pb = sprite->border;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const float us[4] = {uv.x, uv.x + pb.x / tex.x, uv.z - pb.z / tex.x, uv.z};
    const float vs[4] = {uv.w, uv.w - pb.y / tex.y, uv.y + pb.w / tex.y, uv.y}; // bottom to top

    // The nine patches share these 16 grid points, with row 0 at the bottom.
    uint32_t idx[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            idx[j][i] = mesh.Vertex({xs[i], ys[j]}, {us[i], vs[j]}, color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.Triangle(idx[j][i], idx[j + 1][i], idx[j + 1][i + 1]);
            mesh.Triangle(idx[j][i], idx[j + 1][i + 1], idx[j][i + 1]);
        }
}

void Image::Filled(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color) const {
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    UiRect part = r;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // At 0.25 a rectangle 200 wide keeps 50, and filling from the right moves its x by 150.
        part.width = r.width * amount;
        if (fillOrigin == FillOrigin::Right) part.x = r.x + r.width - part.width;
        break;
    case FillMethod::Vertical:
        part.height = r.height * amount;
        if (fillOrigin == FillOrigin::Top) part.y = r.y + r.height - part.height;
        break;
    case FillMethod::Radial360:
        return Radial(mesh, r, uv, color, amount);
    }
    // UVs come from the part's place in the whole rectangle, so the sprite is cropped rather than
    // squeezed.
    const glm::vec2 lo = UvAt(r, uv, part.Min()), hi = UvAt(r, uv, part.Max());
    mesh.Quad(part, {lo.x, hi.y, hi.x, lo.y}, color);
}

void Image::Radial(UiMeshBuilder& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 color, float amount) const {
    constexpr float kTau = glm::two_pi<float>();
    const glm::vec2 c = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    float start = 0.f;
    // Origins share values across fill methods, so the default Left, which is 0, means the bottom
    // edge here. Angles run counter-clockwise from the right.
    switch (static_cast<int>(fillOrigin)) {
    case 0:
        start = -kTau / 4;
        break; // bottom
    case 1:
        start = 0.f;
        break; // right
    case 2:
        start = kTau / 4;
        break; // top
    default:
        start = kTau / 2;
        break; // left
    }
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = amount * kTau;

    // Offsets along the sweep: its ends and every rectangle corner passed on the way.
    std::vector<float> offsets{0.f};
    const float corner = std::atan2(hh, hw);
    // A passed corner needs its own vertex, or the outline would cut across it. Its angle becomes
    // a distance along the sweep, wrapped into one turn. For a square filled clockwise from the
    // bottom by 0.5, the distances are 225°, 135°, 45° and 315°; the sweep of 180° keeps 135° and
    // then 45°, hence the sort.
    for (float a : {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner}) {
        float off = std::fmod(dir * (a - start), kTau);
        if (off < 0) off += kTau;
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    auto edgePoint = [&](float off) {
        const float a = start + dir * off;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // The ray stops at whichever side it meets first. A direction component near zero is
        // skipped to avoid dividing by it; the other one then sets the distance.
        float t = std::numeric_limits<float>::max();
        if (std::abs(d.x) > 1e-6f) t = std::min(t, hw / std::abs(d.x));
        if (std::abs(d.y) > 1e-6f) t = std::min(t, hh / std::abs(d.y));
        return c + d * t;
    };
    const uint32_t centre = mesh.Vertex(c, UvAt(r, uv, c), color);
    glm::vec2 prevPoint = edgePoint(offsets[0]);
    uint32_t prev = mesh.Vertex(prevPoint, UvAt(r, uv, prevPoint), color);
    // A fan around the centre: in the half-filled square, offsets 0°, 45°, 135° and 180° give
    // three triangles.
    for (size_t i = 1; i < offsets.size(); ++i) {
        const glm::vec2 p = edgePoint(offsets[i]);
        const uint32_t next = mesh.Vertex(p, UvAt(r, uv, p), color);
        mesh.Triangle(centre, prev, next);
        prev = next;
    }
}

} // namespace engine::ui
