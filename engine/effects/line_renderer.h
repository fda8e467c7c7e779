// A line through a list of points, drawn as a camera-facing ribbon (see LineRibbon).
//
// Enabled lines list themselves in the LineRenderers service for the renderer.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/effects/float_curve.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class LineTextureMode {
    Stretch, // the texture spans the whole line once
    Tile,    // the texture repeats once per metre of line
};

// The line's material as the renderer needs it. The game scrolls `textureOffset` every frame.
struct LineMaterial {
    std::string texture;
    glm::vec2 textureOffset{0.f};
    glm::vec2 textureScale{1.f};
};

class LineRenderer : public Behaviour {
public:
    bool useWorldSpace = true; // off: the points are in the transform's local space
    bool loop = false;         // joins the last point back to the first (three points or more)
    float startWidth = 1.f;    // metres
    float endWidth = 1.f;
    // When it has keys, the width along the line (0..1) instead of startWidth..endWidth.
    FloatCurve widthCurve;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f};
    LineTextureMode textureMode = LineTextureMode::Stretch;
    LineMaterial material;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a shorter count drops the last points.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    // Replaces every point; the count becomes the span's size.
    void SetPositions(std::span<const glm::vec3> positions);
    std::span<const glm::vec3> Positions() const { return positions_; }

    // Fills `out` with the points in world space, whatever `useWorldSpace` says.
    void GetWorldPositions(std::vector<glm::vec3>& out) const;
    // Width at a fraction 0..1 of the line's length.
    float WidthAt(float t) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> positions_;
};

} // namespace engine
