/*
 * Scales the pointer position by the screen size and measures steering movement against one stored
 * position, which GetDelta moves forward on each call.
 */
#include "core/input_ex.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace Utils::InputEx {

namespace {
glm::vec3 lastPos{0.f};
} // namespace

glm::vec3 GetMousePos() {
    const engine::Engine& engine = engine::Engine::Current();
    const glm::vec3 p = engine::Input::MousePosition();
    return {(p.x / static_cast<float>(engine.ScreenWidth()) - 0.5f) * 2.f,
            (p.y / static_cast<float>(engine.ScreenHeight()) - 0.5f) * 2.f, p.z * 2.f};
}

void ResetPos() {
    lastPos = GetMousePos();
}

void ForgetLastPos() {
    lastPos = glm::vec3(0.f);
}

glm::vec3 GetDelta() {
    const glm::vec3 current = GetMousePos();
    // A new press starts from its own position; otherwise the jump from where the last touch ended
    // would count as movement.
    if (engine::Input::GetMouseButtonDown(0)) lastPos = current;
    const glm::vec3 delta = current - lastPos;
    lastPos = current;
    return delta;
}

} // namespace Utils::InputEx
