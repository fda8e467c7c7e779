/*
 * Exercises the haptics service that the engine fixture hands out. Two tests move a recording
 * backend into the service, keep a raw pointer to it and then read its counters to see which calls
 * came through. The desktop test installs no backend and reads the captured log instead, so it
 * covers the one the service already has.
 */
#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "engine/platform/haptics_recording_backend.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::HapticKind;

class HapticsTest : public testing_support::EngineFixture {
protected:
    engine::Haptics& Haptics() { return Engine().Service<engine::Haptics>(); }
};

TEST_F(HapticsTest, KindsKeepTheirNumbersAndNames) {
    const std::pair<HapticKind, const char*> kinds[] = {
        {HapticKind::Selection, "Selection"},     {HapticKind::Success, "Success"},
        {HapticKind::Warning, "Warning"},         {HapticKind::Failure, "Failure"},
        {HapticKind::LightImpact, "LightImpact"}, {HapticKind::MediumImpact, "MediumImpact"},
        {HapticKind::HeavyImpact, "HeavyImpact"},
    };
    // The position in the table is the expected number, so a kind inserted in the middle or moved
    // fails here; a new kind needs a row and a higher bound.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(static_cast<int>(kinds[i].first), i);
        EXPECT_STREQ(engine::HapticKindName(kinds[i].first), kinds[i].second);
    }
}

TEST_F(HapticsTest, RecordingBackendKeepsEveryFeedbackInOrder) {
    auto backend = std::make_unique<engine::HapticsRecordingBackend>();
    // Taken before the move, which leaves `backend` null; the service owns the object from then
    // on.
    auto* recording = backend.get();
    Haptics().UseBackend(std::move(backend));
    Haptics().Initialize();
    // The second call must not reach the backend: the count below stays at 1.
    Haptics().Initialize();
    Haptics().Vibrate(HapticKind::Success);
    Haptics().Vibrate(HapticKind::Selection);
    Haptics().Vibrate(HapticKind::HeavyImpact);
    EXPECT_EQ(recording->initializeCount, 1);
    EXPECT_EQ(recording->played,
              (std::vector<HapticKind>{HapticKind::Success, HapticKind::Selection, HapticKind::HeavyImpact}));
}

TEST_F(HapticsTest, VibrateBeforeInitializeInitializesFirst) {
    auto backend = std::make_unique<engine::HapticsRecordingBackend>();
    auto* recording = backend.get();
    Haptics().UseBackend(std::move(backend));
    Haptics().Vibrate(HapticKind::Warning);
    EXPECT_TRUE(Haptics().Initialized());
    EXPECT_EQ(recording->initializeCount, 1);
    EXPECT_EQ(recording->played.size(), 1u);
}

TEST_F(HapticsTest, DesktopBackendLogsAtDebugLevel) {
    engine::CaptureLogSink log;
    // The minimum level is shared by the whole process, so it is put back before the checks.
    const engine::LogLevel previous = engine::Log::MinLevel();
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    Haptics().Vibrate(HapticKind::MediumImpact);
    engine::Log::SetMinLevel(previous);
    EXPECT_TRUE(log.Contains("Haptics: MediumImpact"));
    EXPECT_EQ(log.Count(engine::LogLevel::Debug), 2); // ready, then the feedback
}

} // namespace
