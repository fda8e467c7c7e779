// World-space text for floating popups, drawn with the game font's glyph atlas: facing the camera
// (a billboard) or lying in the object's own xy plane.
#pragma once

#include "engine/core/behaviour.h"

#include <cstddef>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Behaviour {
public:
    std::string text;                                // UTF-8; '\n' breaks lines
    glm::vec4 color{1.f};                            // sRGB
    float characterSize = 0.5f;                      // metres per line, times the object's scale
    TextAlignment alignment = TextAlignment::Center; // lines are also centred vertically on the object
    bool faceCamera = true;

    void SetText(std::string value) { text = std::move(value); }
    void SetColor(const glm::vec4& value) { color = value; }

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = static_cast<size_t>(-1); // kept by the renderer
};

} // namespace engine
