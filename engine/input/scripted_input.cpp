/*
 * Queues events made by code and hands them over, in call order, at the next Poll. held_ and
 * position_ change as soon as a call is made, so they can run ahead of what the input state has
 * seen.
 */
#include "engine/input/scripted_input.h"

namespace engine {

namespace {
InputEvent At(InputEvent::Type type, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}
} // namespace

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    for (auto& e : queued_) out.push_back(std::move(e));
    // The events were moved from, so the queue is emptied to deliver each one only once.
    queued_.clear();
}

void ScriptedInput::PointerDown(glm::vec2 position) {
    held_ = true;
    position_ = position;
    Push(At(InputEvent::Type::PointerDown, position));
}

void ScriptedInput::PointerMove(glm::vec2 position) {
    position_ = position;
    Push(At(InputEvent::Type::PointerMove, position));
}

// Releases at the last position given to a pointer call.
void ScriptedInput::PointerUp() { PointerUp(position_); }

void ScriptedInput::PointerUp(glm::vec2 position) {
    held_ = false;
    position_ = position;
    Push(At(InputEvent::Type::PointerUp, position));
}

void ScriptedInput::KeyDown(const std::string& key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Push(std::move(e));
}

void ScriptedInput::KeyUp(const std::string& key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = key;
    Push(std::move(e));
}

} // namespace engine
