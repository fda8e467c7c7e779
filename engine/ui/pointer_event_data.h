// What a pointer handler is told: where the pointer is, where it went down, how far it moved.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    glm::vec2 position{0.f};      // window pixels, origin at the bottom left
    glm::vec2 delta{0.f};         // since the previous frame
    glm::vec2 pressPosition{0.f}; // where the pointer went down
    bool dragging = false;
    GameObject* hit = nullptr; // topmost graphic under the pointer, or null
};

} // namespace engine::ui
