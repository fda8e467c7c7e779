// The console's tuning reaches the game as it runs: dragging "Carrier speed x" speeds the carriers up in
// the next frame, and each tuning factor of the game controller's asset acts where it belongs.
#include "console/console_slider.h"
#include "console/ua_console.h"
#include "content/console_ui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/gameplay/ride_fixture.h"

#include <gtest/gtest.h>

namespace {

using Gameplay::Rideable;

// Sets up one carrier with a rider and one without, because the speed factor has to reach both and
// they are measured differently: the first by the distance it covers, the second by its agent's
// speed.
class ConsoleTuningTest : public testing_support::RideFixture {
protected:
    void SetUp() override {
        AddFloor();
        // An endurance of 100 keeps the ride from running out while the console is opened and
        // dragged.
        ridden = StartRun({0, 0, 0}, [](Rideable& c) { c.endurance = 100; });
        walker = SpawnCarrier({4, 0, 10});
        Step(5);
        ASSERT_TRUE(IsState(*ridden, ridden->stateMachine->hasRiderState));
    }
    // Runs exactly one frame and returns the distance covered along z, so every call also moves
    // the game on. Compare two results only when nothing but the tested setting changed between
    // them.
    float StepForward(Rideable& carrier) {
        const float z = carrier.transform().Position().z;
        Step();
        return carrier.transform().Position().z - z;
    }

    Rideable* ridden = nullptr;
    Rideable* walker = nullptr;
};

TEST_F(ConsoleTuningTest, DraggingCarrierSpeedSpeedsTheCarriersUpAtOnce) {
    Console::UAConsole* console = Content::BuildConsoleUi(true);
    Step();
    console->Show();
    Step();
    Console::ConsoleSlider* speed = nullptr;
    for (auto* slider : console->InputBlocker->GetComponentsInChildren<Console::ConsoleSlider>())
        if (slider->Name->text == "Carrier speed x") speed = slider;
    ASSERT_NE(speed, nullptr);

    const float before = StepForward(*ridden);
    const float walkBefore = walker->agent->speed;
    ASSERT_GT(before, 0.f);
    const engine::ui::UiRect track =
        speed->Slider->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // One unit inside the right edge, so the press still lands on the track. That leaves the value
    // slightly short of the maximum, which is why the test reads the factor back and scales by it
    // instead of assuming 3.
    const glm::vec2 rightEnd(track.x + track.width - 1, track.y + track.height / 2);
    Finger().PointerDown(rightEnd);
    Step();
    const float factor = globals.carrierSpeed;
    EXPECT_GT(factor, 2.9f) << "the right end of the slider";
    // If a frame covered 0.1 before and the factor is 2.98, this frame must cover 0.298, give or
    // take 0.002.
    EXPECT_NEAR(StepForward(*ridden), factor * before, 0.02f * before)
        << "the ridden carrier, the next frame";
    EXPECT_NEAR(walker->agent->speed, factor * walkBefore, 1e-4f) << "a riderless one too";
    Finger().PointerUp(rightEnd);
    Step();
    EXPECT_TRUE(IsState(*ridden, ridden->stateMachine->hasRiderState))
        << "the console's touch is not the game's";
}

// The factors are set before the touch, so the aim, the flight and the next ride all begin under
// them. Each check multiplies a base value by its factor: time scale 0.2 * 2 = 0.4, the ring's own
// radius * 1.5, and endurance 4 * 0.5 = 2.
TEST_F(ConsoleTuningTest, EachFactorActsWhereItBelongs) {
    globals.enduranceTime = 0.5f;
    globals.slowMotion = 2.f;
    globals.aimRingRadius = 1.5f;
    // A press held for 12 frames and then released sends the rider off her carrier; the assertion
    // on the seeking state guards the flight checks that follow.
    Finger().PointerDown({270, 480});
    Step(12);
    Finger().PointerUp();
    Step();
    ASSERT_TRUE(IsState(*rider, Machine().seekingState));
    Step(30);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2f * 2.f, 1e-3f)
        << "the flight slows to twice the built-in scale";
    EXPECT_FLOAT_EQ(aim->Radius(), aim->radius * 1.5f);

    Rideable* next = SpawnCarrier(rider->transform().Position() + glm::vec3(0, 0, 1),
                                  [](Rideable& c) { c.endurance = 4; });
    // Reports the carrier to the rider directly, so the endurance check does not depend on where
    // the flight would have ended.
    rider->RideFound(next);
    Step();
    EXPECT_FLOAT_EQ(endurance->TotalTime(), 2.f) << "half the carrier's own endurance";
}

} // namespace
