/*
 * Keeps a centre and rebuilds the ring's points when it moves, while each frame only scrolls the
 * texture along the line.
 */
#include "gameplay/aim_target.h"

#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace Gameplay {

void AimTarget::Start() {
    if (line) line->useWorldSpace = true;
}

void AimTarget::SetPosition(const glm::vec3& position) {
    currentPosition_ = position;
    Redraw();
}

void AimTarget::Redraw() {
    if (!line) return;
    line->SetPositionCount(segments);
    for (int i = 0; i < segments; ++i) {
        // With 36 segments the points lie 10 degrees apart, from 0 to 350; the start point is not
        // repeated at 360.
        const float a = glm::radians(static_cast<float>(i) * 360.f / static_cast<float>(segments));
        line->SetPosition(i, glm::vec3(currentPosition_.x + std::cos(a) * Radius(), groundOffset,
                                       currentPosition_.z + std::sin(a) * Radius()));
    }
}

void AimTarget::Update() {
    rotation_ += engine::Time::DeltaTime() * rotationSpeed;
    if (line) line->material.textureOffset = glm::vec2(-rotation_, 0);
}

} // namespace Gameplay
