// What an input backend reports. Positions are in window pixels with the origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Resized,
        FocusGained,
        FocusLost,
        Quit,
    };
    Type type = Type::PointerMove;
    glm::vec2 position{0.f};
    int id = 0;      // finger id for touches
    std::string key; // key name, lower case ("space", "a", "f1", "escape", "left", "return")
    int width = 0, height = 0;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events that arrived since the last poll.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

} // namespace engine
