// The shared endurance value of a ride and the warning that blinks at its end.
#include "gameplay/endurance_global_object.h"
#include "gameplay/endurance_warning.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Gameplay::EnduranceGlobalObject;
using Gameplay::EnduranceWarning;

// Checks the endurance value and its warning by driving setters and reading back event counts,
// derived numbers or a sign's visibility. The fixture subscribes its two counters before any frame
// runs, so the activation notice of the first frame is counted too. The blink pattern is checked
// as a plain function of the time left, without creating a warning; the last test joins both parts
// through a real object.
class EnduranceTest : public testing_support::EngineFixture {
protected:
    EnduranceTest() {
        endurance = engine::GameObject::Create("Endurance")->AddComponent<EnduranceGlobalObject>();
        endurance->ValueChangedEvent.Subscribe([this] { ++valueChanges; });
        endurance->ActivationEvent.Subscribe([this] { ++activations; });
    }
    EnduranceGlobalObject* endurance = nullptr;
    int valueChanges = 0, activations = 0;
};

TEST_F(EnduranceTest, ActivationIsRaisedOnChangesAndOnceAtTheFirstFrame) {
    Step();
    EXPECT_EQ(activations, 1) << "the first frame tells displays to start hidden";
    endurance->SetActive(true);
    endurance->SetActive(true);
    EXPECT_EQ(activations, 2);
    endurance->SetActive(false);
    EXPECT_EQ(activations, 3);
}

TEST_F(EnduranceTest, TimeLeftIsNeverNegativeAndOnlyRaisesDuringARide) {
    endurance->SetTimeLeft(-0.3f);
    EXPECT_EQ(endurance->TimeLeft(), 0);
    EXPECT_EQ(valueChanges, 0) << "inactive: stored, not raised";
    endurance->SetActive(true);
    // The first frame gave 1 and the first SetActive(true) gives 2; repeating the same value adds
    // nothing.
    endurance->SetTotalTime(5);
    endurance->SetTimeLeft(4);
    // SetTotalTime raises nothing by itself, so the single change comes from SetTimeLeft. The
    // fraction below is 4 / 5.
    EXPECT_EQ(valueChanges, 1);
    EXPECT_FLOAT_EQ(endurance->Value01(), 0.8f);
}

TEST_F(EnduranceTest, WarningFactorFallsInsideTheWindow) {
    // Inside the 2.5 s window the factor is left / 2.5, so 1 s gives 0.4; longer times are held at
    // 1.
    const std::pair<float, float> cases[] = {{4, 1}, {2.5f, 1}, {1, 0.4f}, {0, 0}};
    for (auto [left, factor] : cases) {
        endurance->SetTimeLeft(left);
        EXPECT_FLOAT_EQ(endurance->Warning10(), factor) << left << " s left";
    }
}

TEST_F(EnduranceTest, WarningBlinksWithSinOfXSquared) {
    // The values fit x = (2.5 - left) * 3 with the sign shown while sin(x * x) is positive: 2.0
    // gives sin(2.25) > 0, 1.7 gives sin(5.76) < 0.
    const std::pair<float, bool> cases[] = {
        {3, false}, {2.5f, false}, {2.0f, true}, {1.7f, false}, {1.5f, true}};
    for (auto [left, shown] : cases)
        EXPECT_EQ(EnduranceWarning::ShownAt(left, 2.5f, 3), shown) << left << " s left";

    int switches = 0;
    bool previous = EnduranceWarning::ShownAt(2.4999f, 2.5f, 3);
    EXPECT_TRUE(previous) << "shown as the window opens";
    // Near zero x * x grows by about 0.02 per step, far less than pi, so no switch is skipped. It
    // ends at 56.25, which holds 17 whole multiples of pi.
    for (float left = 2.4999f; left > 0; left -= 0.0005f) {
        const bool now = EnduranceWarning::ShownAt(left, 2.5f, 3);
        switches += now != previous;
        previous = now;
    }
    EXPECT_EQ(switches, 17) << "the defaults give 17 switches inside the window";
}

TEST_F(EnduranceTest, WarningObjectFollowsTheRide) {
    // The sign is a separate object from the warner, so it can still be read after the warner is
    // destroyed.
    engine::GameObject* sign = engine::GameObject::Create("Warning");
    auto* warning = engine::GameObject::Create("Warner")->AddComponent<EnduranceWarning>();
    warning->warningObject = sign;
    Step();
    EXPECT_FALSE(sign->ActiveSelf()) << "hidden from the first frame";

    endurance->SetActive(true);
    endurance->SetTotalTime(5);
    endurance->SetTimeLeft(2.0f);
    EXPECT_TRUE(sign->ActiveSelf());
    endurance->SetTimeLeft(1.7f);
    EXPECT_FALSE(sign->ActiveSelf());
    endurance->SetTimeLeft(2.0f);
    endurance->SetActive(false);
    EXPECT_FALSE(sign->ActiveSelf()) << "a ride's end hides it";

    engine::Engine::Current().DestroyNow(warning->gameObject());
    endurance->SetActive(true);
    endurance->SetTimeLeft(2.0f); // no handler of the destroyed warning may run
    EXPECT_FALSE(sign->ActiveSelf());
}

} // namespace
