/*
 * Turns a frame's event list into state that can be queried: what is held, what went down or up
 * this frame, and where the pointer and touches are. BeginFrame first drops the previous frame's
 * one-frame facts, then applies the events in order, so it has to run once per frame before game
 * code reads input. Mouse and touch share one primary pointer, with primaryTouch_ naming the
 * finger that owns it, or -1 for none. The Input functions read this state from the current
 * engine.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    // Only the one-frame facts are reset; held keys, the pointer position and a quit request carry
    // over.
    pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    focusChange_ = 0;
    resized_ = false;

    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }

    auto findTouch = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };

    for (const InputEvent& e : events) {
        using T = InputEvent::Type;
        switch (e.type) {
        case T::PointerDown:
            mouseHeld_ = true;
            pointerPosition_ = e.position;
            // If a touch already holds the pointer, the mouse press is not reported as a second
            // press.
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            break;
        case T::PointerUp:
            mouseHeld_ = false;
            pointerPosition_ = e.position;
            // While a finger owns the pointer, releasing the mouse does not end the press.
            if (pointerHeld_ && primaryTouch_ < 0) {
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            break;
        case T::PointerMove:
            if (primaryTouch_ < 0) pointerPosition_ = e.position;
            break;
        case T::TouchDown: {
            auto it = findTouch(e.id);
            if (it == touches_.end()) touches_.push_back({e.id, e.position, glm::vec2(0.f), TouchPhase::Began});
            // Only a finger landing while the pointer is unowned becomes primary. When it lifts,
            // fingers still down are not promoted.
            if (primaryTouch_ < 0 && !mouseHeld_) {
                primaryTouch_ = e.id;
                pointerPosition_ = e.position;
                if (!pointerHeld_) pointerDown_ = true;
                pointerHeld_ = true;
            }
            break;
        }
        case T::TouchMove:
            if (auto it = findTouch(e.id); it != touches_.end()) {
                // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                // A touch that lands and moves in the same frame still reads as Began, so its
                // start is not missed.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            if (e.id == primaryTouch_) pointerPosition_ = e.position;
            break;
        case T::TouchUp:
            if (auto it = findTouch(e.id); it != touches_.end()) {
                it->position = e.position;
                // The ended touch stays listed for this frame and is removed by the next
                // BeginFrame.
                it->phase = TouchPhase::Ended;
            }
            if (e.id == primaryTouch_) {
                primaryTouch_ = -1;
                pointerPosition_ = e.position;
                if (pointerHeld_) pointerUp_ = true;
                pointerHeld_ = false;
            }
            break;
        case T::KeyDown:
            // A repeated KeyDown for a held key is not a new press. A key pressed and released
            // within one frame appears in both keysDown_ and keysUp_.
            if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            break;
        case T::KeyUp:
            if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
            break;
        case T::Resized:
            resized_ = true;
            width_ = e.width;
            height_ = e.height;
            break;
        case T::FocusGained: focusChange_ = 1; break;
        case T::FocusLost: focusChange_ = -1; break;
        case T::Quit: quitRequested_ = true; break;
        }
    }
}

bool InputState::Resized(int& width, int& height) const {
    // The caller's width and height are left untouched when nothing was resized.
    if (!resized_) return false;
    width = width_;
    height = height_;
    return true;
}

namespace Input {

namespace {
const InputState& State() { return Engine::Current().Input(); }
} // namespace

bool GetMouseButton(int button) { return button == 0 && State().PointerHeld(); }
bool GetMouseButtonDown(int button) { return button == 0 && State().PointerWentDown(); }
bool GetMouseButtonUp(int button) { return button == 0 && State().PointerWentUp(); }
glm::vec3 MousePosition() { return State().PointerPosition(); }
int TouchCount() { return static_cast<int>(State().Touches().size()); }
Touch GetTouch(int index) {
    const auto& touches = State().Touches();
    // An index out of range gives a default Touch, whose phase is Began, so check TouchCount
    // first.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}
bool GetKey(std::string_view name) { return State().GetKey(name); }
bool GetKeyDown(std::string_view name) { return State().GetKeyDown(name); }
bool GetKeyUp(std::string_view name) { return State().GetKeyUp(name); }

} // namespace Input

} // namespace engine
