/*
 * Plays clips on mixer channels. Open starts SDL's audio and then the mixer, and the destructor
 * closes them in reverse. Play has ChunkFor convert the clip to the device's format, starts the
 * chunk on a free channel and writes a new id into channelVoice_ at that channel's index; Stop,
 * IsPlaying and SetVolume search that table to get from an id back to its channel. Reusing a
 * channel overwrites the old id, so an outdated id cannot touch the newer sound.
 */
#include "engine/audio/mixer_audio_backend.h"

#include "engine/audio/mixer_library.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    std::string why;
    const MixerLibrary* mix = MixerLibrary::Get(&why);
    if (!mix) {
        Log::Warning("Audio: " + why + "; sounds stay silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds stay silent");
        return nullptr;
    }
    if (mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: the mixer cannot open the device (") + Mix_GetError() +
                     "); sounds stay silent");
        // Balances the SDL_InitSubSystem above, which had already succeeded.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have been opened with other values than those asked for, and clips must be
    // converted to what it really uses.
    mix->querySpec(&frequency, &format, &channels);
    mix->allocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix, frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(const MixerLibrary& mix, int frequency, uint16_t format, int channels)
    : mix_(mix), frequency_(frequency), format_(format), channels_(channels) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels are halted before their chunks are freed, as they play from them, and the chunks go
    // while the mixer is still open.
    mix_.haltChannel(-1);
    for (auto& c : converted_)
        mix_.freeChunk(c->chunk); // the data is ours and goes with `converted_`
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // Pitch is made by declaring a different source rate: a 22050 Hz clip at pitch 2 is passed off
    // as 44100 Hz, so it comes out half as long and an octave higher. Pitches that round to the
    // same rate share one conversion.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->SampleRate() * pitch)));
    // Clips are matched by pointer. Each entry holds its clip alive, so the address cannot come to
    // mean another clip while the entry exists.
    for (auto& c : converted_)
        if (c->clip == clip && c->sourceRate == sourceRate) return c->chunk;

    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->Channels()), sourceRate, format_,
                           static_cast<Uint8>(channels_), frequency_);
    if (!stream) {
        Log::Warning(std::string("Audio: cannot convert clip ") + clip->Name() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    const auto& samples = clip->Samples();
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    // Without the flush the stream could hold back the end of the clip, waiting for more input.
    SDL_AudioStreamFlush(stream);
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    converted->sourceRate = sourceRate;
    converted->data.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    const int got =
        SDL_AudioStreamGet(stream, converted->data.data(), static_cast<int>(converted->data.size()));
    SDL_FreeAudioStream(stream);
    converted->data.resize(static_cast<size_t>(std::max(0, got)));
    if (converted->data.empty()) return nullptr;
    // The chunk points into this buffer instead of copying it, so the data must not be resized
    // from here on and must outlive the chunk.
    converted->chunk = mix_.quickLoadRaw(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) return nullptr;
    converted_.push_back(std::move(converted));
    return converted_.back()->chunk;
}

VoiceId MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, std::clamp(pitch, 0.05f, 20.f));
    if (!chunk) return 0;
    // Channel -1 takes any free one; a loop count of -1 repeats without end and 0 plays once.
    const int channel = mix_.playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0; // every channel busy
    // A channel keeps the level set for its previous sound, so each new voice sets its own.
    mix_.volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    channelVoice_[static_cast<size_t>(channel)] = ++lastId_;
    return lastId_;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Channels that have not been used or were stopped hold 0, so a search for 0 would find one of
    // them.
    if (voice == 0) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    mix_.haltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A voice that ran out keeps its id in the table until its channel is reused, so the mixer is
    // asked as well.
    return channel >= 0 && mix_.playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        mix_.volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

} // namespace engine
