// SDL_mixer, opened when a sound device is first opened. Headless runs and tests never open one, and
// linking it would map its decoders (FluidSynth, FLAC, Opus, MP3, tracker modules) into every process.
#pragma once

#include <SDL_mixer.h>
#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;

    // Opened once for the process; null when the library or one of its functions is missing, with the
    // reason in `why`.
    static const MixerLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
