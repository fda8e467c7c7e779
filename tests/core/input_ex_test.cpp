// The steering pointer helper: screen units and the movement between calls.
#include "core/input_ex.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Utils::InputEx;

// Compares each component with a small tolerance, since the positions come from float arithmetic
// and need not match exactly.
void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The screen is twice as high as it is wide, so mixing up the axes shows. One unit is half the
// screen: 250 pixels across and 500 pixels up.
class InputEx : public testing_support::EngineFixture {
protected:
    InputEx() { Engine().SetScreenSize(500, 1000); }
};

TEST_F(InputEx, MousePosIsCentredWithYUp) {
    struct Case {
        glm::vec2 pixels;
        glm::vec3 expected;
    };
    // The last case works out as (375 - 250) / 250 = 0.5 and (900 - 500) / 500 = 0.8.
    for (const Case& c : {Case{{250, 500}, {0, 0, 0}}, Case{{0, 0}, {-1, -1, 0}},
                          Case{{500, 1000}, {1, 1, 0}}, Case{{375, 900}, {0.5f, 0.8f, 0}}}) {
        Finger().PointerMove(c.pixels);
        Step();
        ExpectVec3Near(GetMousePos(), c.expected);
    }
}

TEST_F(InputEx, DeltaIsZeroOnTheTouchDownFrame) {
    Finger().PointerMove({0, 0});
    Step();
    // The remembered position is the corner, so a delta measured from it to the press would be
    // large.
    ResetPos();
    Finger().PointerDown({400, 800});
    Step();
    ExpectVec3Near(GetDelta(), glm::vec3(0));
}

TEST_F(InputEx, DeltaMeasuresTheMovementSinceThePreviousCall) {
    Finger().PointerDown({250, 500});
    Step();
    // Called for its effect: it makes the press position the starting point for the next delta.
    GetDelta();
    Finger().PointerMove({300, 600});
    Step();
    // 50 / 250 and 100 / 500 both give 0.2.
    ExpectVec3Near(GetDelta(), {0.2f, 0.2f, 0});
    // A second call in the same frame finds nothing left.
    ExpectVec3Near(GetDelta(), glm::vec3(0));
    Step();
    ExpectVec3Near(GetDelta(), glm::vec3(0));
    Finger().PointerMove({200, 500});
    Step(3);
    // Three frames passed, yet the delta runs from the last call at (300, 600): -100 / 250 = -0.4
    // and -100 / 500 = -0.2.
    ExpectVec3Near(GetDelta(), {-0.4f, -0.2f, 0});
}

TEST_F(InputEx, ResetPosForgetsEarlierMovement) {
    Finger().PointerDown({250, 500});
    Step();
    GetDelta();
    Finger().PointerMove({500, 500});
    Step();
    ResetPos();
    ExpectVec3Near(GetDelta(), glm::vec3(0));
}

TEST_F(InputEx, ANewTouchDoesNotJumpFromTheLastRelease) {
    Finger().PointerDown({0, 0});
    Step();
    GetDelta();
    Finger().PointerUp();
    Step();
    Finger().PointerDown({500, 1000});
    Step();
    // The new press is a full screen away from the old one, which would read as (2, 2) if the
    // release were ignored.
    ExpectVec3Near(GetDelta(), glm::vec3(0));
    Finger().PointerMove({450, 1000});
    Step();
    ExpectVec3Near(GetDelta(), {-0.2f, 0, 0});
}

} // namespace
