// The pointer and keys per frame, fed by the scripted backend.
#include "engine/input/input.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Input::GetMouseButton;
using engine::Input::GetMouseButtonDown;
using engine::Input::GetMouseButtonUp;

// Events pushed through Finger() show up in the engine's input state after the next Step(), so
// each test pushes events, steps a frame and then reads. Reading before the Step() would still
// show the previous frame.
class InputFrames : public testing_support::EngineFixture {
protected:
    // held/down/up of the primary pointer this frame, as "HDU" letters or "-".
    static std::string Pointer() {
        std::string s;
        s += GetMouseButton(0) ? 'H' : '-';
        s += GetMouseButtonDown(0) ? 'D' : '-';
        s += GetMouseButtonUp(0) ? 'U' : '-';
        return s;
    }
    // Same three letters as Pointer(), for a key looked up by name.
    static std::string Key(const char* name) {
        std::string s;
        s += engine::Input::GetKey(name) ? 'H' : '-';
        s += engine::Input::GetKeyDown(name) ? 'D' : '-';
        s += engine::Input::GetKeyUp(name) ? 'U' : '-';
        return s;
    }
};

TEST_F(InputFrames, PointerHeldDownAndUpPerFrame) {
    std::vector<std::string> frames;
    Finger().PointerDown({10, 20});
    Step();
    frames.push_back(Pointer());
    Step();
    frames.push_back(Pointer());
    Finger().PointerUp();
    Step();
    frames.push_back(Pointer());
    Step();
    frames.push_back(Pointer());
    // Down and up last for one frame each, while held spans the frames between. On the release
    // frame held is already false, hence "--U" and not "H-U".
    EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "H--", "--U", "---"}));
}

TEST_F(InputFrames, ATapWithinOneFrameIsBothDownAndUp) {
    Finger().PointerDown({10, 20});
    Finger().PointerUp();
    Step();
    // Press and release both arrive before the one Step(), so the button is no longer held when
    // the frame is read, yet neither edge is lost.
    EXPECT_EQ(Pointer(), "-DU");
    Step();
    EXPECT_EQ(Pointer(), "---");
}

TEST_F(InputFrames, OnlyButtonZeroIsThePointer) {
    Finger().PointerDown({0, 0});
    Step();
    EXPECT_TRUE(GetMouseButton(0));
    EXPECT_FALSE(GetMouseButton(1));
    EXPECT_FALSE(GetMouseButtonDown(1));
}

TEST_F(InputFrames, PositionFollowsTheLastEventOfTheFrame) {
    Finger().PointerMove({5, 6});
    Step();
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec3(5, 6, 0));
    Finger().PointerDown({100, 200});
    Finger().PointerMove({110, 190});
    Step();
    // The press at (100, 200) is overtaken by the move to (110, 190) in the same frame, so the
    // later position wins. The third component stays 0.
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec3(110, 190, 0));
    Step();
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec3(110, 190, 0)) << "it stays put without events";
}

TEST_F(InputFrames, KeysHeldDownAndUpPerFrame) {
    std::vector<std::string> frames;
    Finger().KeyDown("space");
    Step();
    frames.push_back(Key("space"));
    Finger().KeyDown("space"); // a repeat is no new press
    Step();
    frames.push_back(Key("space"));
    Finger().KeyUp("space");
    Step();
    frames.push_back(Key("space"));
    Step();
    frames.push_back(Key("space"));
    EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "H--", "--U", "---"}));
    // A key that had no events reads as idle and is not affected by the other key.
    EXPECT_EQ(Key("a"), "---");
}

TEST_F(InputFrames, TheFirstTouchIsThePointer) {
    // Builds a raw touch event. The ids used below, 3 and 4, do not start at zero, so the pointer
    // has to follow whichever finger landed first and not a fixed id.
    auto touch = [&](engine::InputEvent::Type type, int id, glm::vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.id = id;
        e.position = at;
        Finger().Push(e);
    };
    using T = engine::InputEvent::Type;
    touch(T::TouchDown, 3, {10, 10});
    touch(T::TouchDown, 4, {50, 50});
    Step();
    EXPECT_EQ(Pointer(), "HD-");
    EXPECT_EQ(engine::Input::TouchCount(), 2);
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec3(10, 10, 0));
    touch(T::TouchMove, 4, {60, 60});
    touch(T::TouchUp, 4, {60, 60});
    Step();
    EXPECT_EQ(Pointer(), "H--") << "a second finger does not move or release the pointer";
    EXPECT_EQ(engine::Input::MousePosition(), glm::vec3(10, 10, 0));
    touch(T::TouchMove, 3, {20, 15});
    Step();
    // GetTouch takes an index, not a finger id: with finger 4 gone, finger 3 is at index 0.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The delta runs from the finger's last position: (20, 15) - (10, 10) = (10, 5).
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, glm::vec2(10, 5));
    EXPECT_EQ(engine::Input::TouchCount(), 1) << "an ended touch is gone the frame after";
    touch(T::TouchUp, 3, {20, 15});
    Step();
    EXPECT_EQ(Pointer(), "--U");
}

TEST_F(InputFrames, ResizeChangesTheScreenSize) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Resized;
    e.width = 800;
    e.height = 600;
    Finger().Push(e);
    // The new size travels as an event like the touches do, so it is read after a frame has taken
    // it in.
    Step();
    EXPECT_EQ(Engine().ScreenWidth(), 800);
    EXPECT_EQ(Engine().ScreenHeight(), 600);
}

} // namespace
