/*
 * Holds voice ids rather than sounds: the audio system does the playing, while this component
 * remembers one id for its clip and a list for its one-shots. Ended one-shots leave the list when
 * another starts or the count is asked for, so it may hold finished ids in between.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

#include <algorithm>

namespace engine {
namespace {
AudioSystem& Audio() {
    return Engine::Current().Service<AudioSystem>();
}
} // namespace

void AudioSource::Play() {
    AudioSystem& audio = Audio();
    audio.Stop(voice_);
    // Without a clip the old sound still stops, and voice_ becomes 0, which counts as not playing.
    voice_ = clip ? audio.Play(clip, volume, pitch, loop) : 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    Forget();
    // An id of 0 means nothing started, so it is not remembered.
    if (const VoiceId id = Audio().Play(std::move(oneShot), volume * volumeScale, pitch, false))
        oneShots_.push_back(id);
}

void AudioSource::Stop() {
    // Without a current engine there is no audio system to reach, so the ids stay as they are.
    if (!Engine::HasCurrent()) return;
    AudioSystem& audio = Audio();
    audio.Stop(voice_);
    voice_ = 0;
    for (VoiceId id : oneShots_)
        audio.Stop(id);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    return PlayingCount() > 0;
}

int AudioSource::PlayingCount() const {
    if (!Engine::HasCurrent()) return 0;
    Forget();
    const AudioSystem& audio = Audio();
    // Forget has just run, so the ids left in oneShots_ can be counted without asking about each.
    return (audio.IsPlaying(voice_) ? 1 : 0) + static_cast<int>(oneShots_.size());
}

void AudioSource::OnDisable() {
    Stop();
}

// Drops the one-shots that have ended.
void AudioSource::Forget() const {
    const AudioSystem& audio = Audio();
    std::erase_if(oneShots_, [&audio](VoiceId id) { return !audio.IsPlaying(id); });
}

} // namespace engine
