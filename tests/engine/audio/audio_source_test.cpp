/*
 * Tests how sources start, overlap and stop sounds, and how the audio system applies volume and
 * chooses a backend. Most tests go from a source through the audio system into a silent backend
 * that keeps voices and their timing without a device, so stepping the engine is enough to let
 * sounds end. The last tests change the driver through an environment variable, to make opening a
 * device fail or to run the mixer on a dummy driver.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio system, and is valid only
        // while that backend stays in use.
        silent = backend.get();
        Audio().UseBackend(std::move(backend));
        source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    AudioSystem& Audio() { return Engine().Service<AudioSystem>(); }

    // A silent clip of `seconds`.
    static std::shared_ptr<AudioClip> Clip(double seconds) {
        // At 1000 mono samples a second, 0.5 seconds is 500 zeros.
        return std::make_shared<AudioClip>("tone", std::vector<float>(static_cast<size_t>(seconds * 1000)),
                                           1000, 1);
    }

    engine::SilentAudioBackend* silent = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsAsLongAsTheClip) {
    source->clip = Clip(0.5);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.45);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeAndPitchShortensThem) {
    source->clip = Clip(0.5);
    source->pitch = 2;
    // Game time stands still, but pitch 2 cuts the half second to 0.25, so the sound must be over
    // after 0.3 real seconds.
    Engine().Time().timeScale = 0;
    source->Play();
    RunFor(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsOnlyTheClip) {
    source->clip = Clip(1);
    source->Play();
    source->PlayOneShot(Clip(0.2));
    source->PlayOneShot(Clip(0.2));
    source->PlayOneShot(Clip(0.4));
    EXPECT_EQ(source->PlayingCount(), 4);
    source->Play(); // restarts the clip, keeps the one-shots
    EXPECT_EQ(source->PlayingCount(), 4);
    // Both 0.2-second shots have ended, leaving the clip and the 0.4-second shot; at 0.45 seconds
    // in total only the clip remains.
    RunFor(0.25);
    EXPECT_EQ(source->PlayingCount(), 2);
    RunFor(0.2);
    EXPECT_EQ(source->PlayingCount(), 1);
    EXPECT_EQ(silent->PlayingCount(), 1);
}

TEST_F(AudioSourceTest, StopEndsEverySoundOfTheSourceOnly) {
    auto* other = engine::GameObject::Create("other")->AddComponent<AudioSource>();
    other->PlayOneShot(Clip(1));
    source->clip = Clip(1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip(1));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlaying) {
    source->clip = Clip(0.1);
    source->loop = true;
    source->Play();
    RunFor(1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
    source->PlayOneShot(Clip(1));
    source->clip = Clip(1);
    source->Play();
    engine::Destroy(&source->gameObject());
    // Destruction takes effect while the frame runs, so the voices are counted after a step.
    Step();
    EXPECT_EQ(silent->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutClipPlaysNothing) {
    source->Play();
    // Null and empty clips are accepted but start no voice.
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<AudioClip>("empty", std::vector<float>{}, 1000, 1));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteReachPlayingVoices) {
    source->volume = 0.5f;
    // Played through the system directly, so the source's own volume plays no part: 0.5 times the
    // master's 0.5 gives 0.25.
    const engine::VoiceId voice = Audio().Play(Clip(1), 0.5f);
    Audio().SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->VoiceVolume(voice), 0.25f);
    Audio().SetMuted(true);
    EXPECT_FLOAT_EQ(silent->VoiceVolume(voice), 0);
    // A sound started while muted still gets a voice. Once unmuted it plays at source 0.5 times
    // shot 0.5 times master 0.5, which is 0.125.
    source->PlayOneShot(Clip(1), 0.5f);
    Audio().SetMuted(false);
    EXPECT_FLOAT_EQ(silent->VoiceVolume(voice), 0.25f);
    // Relies on voice ids being handed out one after another.
    EXPECT_FLOAT_EQ(silent->VoiceVolume(voice + 1), 0.125f); // the one-shot made while muted
    EXPECT_TRUE(Audio().IsPlaying(voice));
}

// Restores an environment variable when it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer from getenv. The name
        // isn't copied, so it must outlive this object, as a literal does.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // The flag tells a variable that was unset from one that was set but empty.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(AudioSourceTest, DeviceThatCannotOpenLeavesSoundSilentButWorking) {
    // Must be set before the device is opened, and lasts until the test ends.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(Audio().OpenDevice());
    EXPECT_FALSE(Audio().Backend().Audible());
    source->PlayOneShot(Clip(0.2));
    EXPECT_TRUE(source->IsPlaying());
}

TEST(MixerAudioBackend, PlaysAndStopsOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = engine::MixerAudioBackend::Open();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver here";
    auto clip = engine::SynthClips::Success();
    const engine::VoiceId a = mixer->Play(clip, 1, 1, false);
    // Looping, so this voice can't end by itself before the checks; the same clip must get a
    // second, separate id.
    const engine::VoiceId b = mixer->Play(clip, 0.5f, 1.5f, true);
    // Zero means that no voice was started.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
}

} // namespace
