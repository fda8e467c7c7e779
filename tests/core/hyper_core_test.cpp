// The small services: haptics through the engine, the click sound, and sounds played later on game time.
#include "core/hyper_core.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/platform/haptics_recording_backend.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Kernel::HyperCore;

// The recording backend goes in before HyperCore is added, because the component's creation is
// expected to have initialized it once already. The source gets its clip before that too, since a
// click plays whatever the source holds.
class HyperCoreTest : public testing_support::EngineFixture {
protected:
    HyperCoreTest() {
        auto recorder = std::make_unique<engine::HapticsRecordingBackend>();
        // The raw pointer is taken before the move: the service owns the recorder afterwards, and
        // the tests still read its counters.
        haptics = recorder.get();
        Engine().Service<engine::Haptics>().UseBackend(std::move(recorder));
        engine::GameObject* object = engine::GameObject::Create("HyperCore");
        source = object->AddComponent<engine::AudioSource>();
        source->clip = engine::SynthClips::Click();
        core = object->AddComponent<HyperCore>();
    }

    engine::HapticsRecordingBackend* haptics = nullptr;
    engine::AudioSource* source = nullptr;
    HyperCore* core = nullptr;
};

TEST_F(HyperCoreTest, CreationAsksForTheFrameRateAndReadiesHaptics) {
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(haptics->initializeCount, 1);
    HyperCore::Vibrate(engine::HapticKind::Success);
    HyperCore::Vibrate(engine::HapticKind::Selection);
    EXPECT_EQ(haptics->played,
              (std::vector<engine::HapticKind>{engine::HapticKind::Success, engine::HapticKind::Selection}));
}

TEST_F(HyperCoreTest, ClickPlaysTheSourcesOwnClip) {
    HyperCore::Click();
    EXPECT_TRUE(source->IsPlaying());
    HyperCore::Click();
    EXPECT_EQ(source->PlayingCount(), 1) << "a click restarts, it does not stack";
}

TEST_F(HyperCoreTest, DelayedSoundsWaitForGameTime) {
    HyperCore::Play(engine::SynthClips::Pop(), 0);
    EXPECT_EQ(source->PlayingCount(), 1) << "no delay: at once";

    // The undelayed sound is stopped first, so every later count concerns the delayed one alone.
    source->Stop();
    Engine().Time().timeScale = 0;
    HyperCore::Play(engine::SynthClips::Pop(), 0.5f);
    // Sixty frames would outlast the 0.5 s delay if game time ran.
    Step(60);
    EXPECT_EQ(source->PlayingCount(), 0) << "paused game time holds the sound back";
    Engine().Time().timeScale = 1;
    // The counts fit frames of 1/60 s: 29 frames make about 0.483 s, still too early, and two more
    // make about 0.517 s. The exact boundary at frame 30 is left out, so rounding cannot decide
    // the result.
    Step(29);
    EXPECT_EQ(source->PlayingCount(), 0);
    Step(2);
    EXPECT_EQ(source->PlayingCount(), 1);
}

} // namespace
