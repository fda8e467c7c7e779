// A floating 3D text: at its first frame it jumps up by ExtraY in one arc and, once landed, goes
// FloatDuration seconds later (back to its pool when it came from one, else destroyed).
#pragma once

#include "engine/core/behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class TextMesh;
}

namespace World {

class Popup : public engine::Behaviour {
public:
    float ExtraY = 2;
    float Duration = 0.5f;   // seconds of the jump
    float FloatDuration = 2; // seconds it stays after the jump
    float JumpPower = 3;     // height of the arc
    engine::TextMesh* TextMesh = nullptr;

    void Start() override;

    void SetText(const std::string& text);
    void SetColor(const glm::vec4& color);

protected:
    // Jumps to `to` and goes FloatDuration after landing.
    void JumpTo(const glm::vec3& to);
};

} // namespace World
