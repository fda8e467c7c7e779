// The pointer, touches and keys as game code sees them during a frame.
// The primary pointer is the left mouse button or the first touch.
#pragma once

#include "engine/input/input_event.h"

#include <glm/vec3.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    // Folds this frame's events into the state. Window events are kept for the platform to read.
    void BeginFrame(const std::vector<InputEvent>& events);

    bool PointerHeld() const { return pointerHeld_; }
    bool PointerWentDown() const { return pointerDown_; }
    bool PointerWentUp() const { return pointerUp_; }
    glm::vec3 PointerPosition() const { return glm::vec3(pointerPosition_, 0.f); }

    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKey(std::string_view name) const { return keysHeld_.count(std::string(name)) > 0; }
    bool GetKeyDown(std::string_view name) const { return keysDown_.count(std::string(name)) > 0; }
    bool GetKeyUp(std::string_view name) const { return keysUp_.count(std::string(name)) > 0; }

    bool QuitRequested() const { return quitRequested_; }
    // +1 focus gained, -1 lost, 0 no change this frame.
    int FocusChange() const { return focusChange_; }
    bool Resized(int& width, int& height) const;

private:
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool mouseHeld_ = false;
    int primaryTouch_ = -1;
    glm::vec2 pointerPosition_{0.f};
    std::vector<Touch> touches_;
    std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;
    bool quitRequested_ = false;
    int focusChange_ = 0;
    bool resized_ = false;
    int width_ = 0, height_ = 0;
};

// Static view of the running engine's input.
namespace Input {
// Button 0 is the primary pointer (left mouse button or first touch).
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
glm::vec3 MousePosition();
int TouchCount();
Touch GetTouch(int index);
bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
} // namespace Input

} // namespace engine
