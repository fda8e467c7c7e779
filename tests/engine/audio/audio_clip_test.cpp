/*
 * Checks how clips store their samples and whether the generated sound effects keep to common
 * limits. The clip tests build tiny buffers by hand, where scaling, frame counts and clamping can
 * be worked out exactly. The synth tests walk a table of generator functions and measure each
 * result for length, peak, quiet ends and rate of sign changes.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_clips.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::SynthClips;

TEST(AudioClip, Int16SamplesBecomeFloatsInRange) {
    const int16_t pcm[] = {0, 16384, -32768, 32767, 100, -100};
    auto clip = AudioClip::FromInt16("pcm", pcm, 22050, 2);
    ASSERT_EQ(clip->Samples().size(), 6u);
    // Samples are divided by 32768: 16384 becomes 0.5 and -32768 exactly -1, while 32767 falls
    // just short of 1, hence the tolerance.
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1.f);
    EXPECT_NEAR(clip->Samples()[3], 1.f, 1e-4);
    // Six samples in two channels make three frames, and length is frames over rate.
    EXPECT_EQ(clip->Frames(), 3u);
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 22050);
}

TEST(AudioClip, KeepsWholeFramesAndClampsSamples) {
    // The third sample is half a stereo frame and is dropped; the 2 that remains is clamped to 1.
    AudioClip clip("odd", {0.5f, 2.f, -3.f}, 8000, 2);
    ASSERT_EQ(clip.Frames(), 1u);
    EXPECT_FLOAT_EQ(clip.Samples()[1], 1.f);
}

struct SynthCase {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
    double minSeconds, maxSeconds;
    bool noisy; // many sign changes: noise or a high tone
};

const SynthCase kSynth[] = {
    {"coin", SynthClips::CoinPick, 0.2, 0.4, true},  {"whoosh", SynthClips::Whoosh, 0.3, 0.5, true},
    {"splash", SynthClips::Splash, 0.5, 0.9, true},  {"pop", SynthClips::Pop, 0.05, 0.15, false},
    {"click", SynthClips::Click, 0.01, 0.05, true},  {"success", SynthClips::Success, 0.5, 1.0, false},
    {"fail", SynthClips::FailBuzz, 0.4, 0.8, false}, {"footstep", SynthClips::Footstep, 0.08, 0.2, false},
};

TEST(SynthClips, EverySoundIsShortLoudEnoughAndEndsQuietly) {
    for (const SynthCase& c : kSynth) {
        SCOPED_TRACE(c.name);
        auto clip = c.make();
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), SynthClips::kSampleRate);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        const auto& s = clip->Samples();
        float peak = 0;
        int crossings = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            // Zero counts as positive. A plain tone crosses twice per cycle, so 2200 crossings a
            // second corresponds to 1100 Hz.
            if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        }
        EXPECT_NEAR(peak, 0.8f, 0.01f);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        const double crossingsPerSecond = crossings / clip->Length();
        if (c.noisy)
            EXPECT_GT(crossingsPerSecond, 1500);
        else
            EXPECT_LT(crossingsPerSecond, 2200);
    }
}

TEST(SynthClips, SameCallSameSamples) {
    // Exact equality means that even noise must be generated repeatably.
    EXPECT_EQ(SynthClips::Splash()->Samples(), SynthClips::Splash()->Samples());
    EXPECT_NE(SynthClips::Whoosh()->Samples(), SynthClips::Splash()->Samples());
}

} // namespace
