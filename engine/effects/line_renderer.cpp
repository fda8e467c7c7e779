/*
 * Holds a line's points and width settings and hands them out in the form the ribbon builder
 * needs. Points are stored as given and converted to world space only when GetWorldPositions is
 * called, so a local-space line follows its transform. Enabling and disabling keep the line's
 * entry in the LineRenderers service in step.
 */
#include "engine/effects/line_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/effects/line_renderers.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count is taken as 0, as the cast to size_t would otherwise make it huge.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on " + gameObject().Name() + ": position index " + std::to_string(index) +
                   " is out of range (count " + std::to_string(PositionCount()) + ")");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged and reads as the origin.
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.f);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::GetWorldPositions(std::vector<glm::vec3>& out) const {
    out.assign(positions_.begin(), positions_.end());
    if (useWorldSpace) return;
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    for (glm::vec3& p : out)
        p = glm::vec3(toWorld * glm::vec4(p, 1.f));
}

float LineRenderer::WidthAt(float t) const {
    if (!widthCurve.Empty()) return widthCurve.Evaluate(t);
    // Widths 1 to 3 at t = 0.25 give 1.5; the clamp holds the end widths outside 0..1.
    return startWidth + (endWidth - startWidth) * std::clamp(t, 0.f, 1.f);
}

void LineRenderer::OnEnable() {
    Engine::Current().Service<LineRenderers>().Add(this);
}

void LineRenderer::OnDisable() {
    // FindService may return null, in which case there is no list to leave.
    if (auto* service = Engine::Current().FindService<LineRenderers>()) service->Remove(this);
}

} // namespace engine
