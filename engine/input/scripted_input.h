// An input backend driven by code: tests and the autoplay bot press, move and release a finger.
#pragma once

#include "engine/input/input_event.h"

#include <vector>

namespace engine {

class ScriptedInput : public InputBackend {
public:
    void Poll(std::vector<InputEvent>& out) override;

    // Each call queues an event for the next frame.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp();
    void PointerUp(glm::vec2 position);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void Push(InputEvent event) { queued_.push_back(std::move(event)); }

    bool PointerHeld() const { return held_; }
    glm::vec2 PointerPosition() const { return position_; }

private:
    std::vector<InputEvent> queued_;
    bool held_ = false;
    glm::vec2 position_{0.f};
};

} // namespace engine
