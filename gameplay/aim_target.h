// The ring on the ground ahead of the flying rider that marks where it can grab a carrier.
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class LineRenderer;
}

namespace Gameplay {

class AimTarget : public engine::Behaviour {
public:
    engine::LineRenderer* line = nullptr;
    float radius = 1;          // ring radius, also the grab radius
    float groundOffset = 0.1f; // world height of the ring, whatever the centre's height
    int segments = 36;
    float rotationSpeed = 0.5f; // texture scroll per second
    float radiusScale = 1;      // the live tuning factor on the radius

    // The radius as drawn and grabbed with.
    float Radius() const { return radius * radiusScale; }

    // Centres the ring on `position` and redraws it.
    void SetPosition(const glm::vec3& position);
    glm::vec3 Position() const { return currentPosition_; }

    void Start() override;
    void Update() override;

private:
    void Redraw();

    glm::vec3 currentPosition_{0.f};
    float rotation_ = 0;
};

} // namespace Gameplay
