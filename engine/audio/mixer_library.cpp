/*
 * Opens the SDL_mixer shared library on first use and fills a table of function pointers that
 * callers use in place of linked functions. The table is handed out only if every function was
 * found, and the outcome, success or failure, is kept for all later calls.
 */
#include "engine/audio/mixer_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

const MixerLibrary* Resolve(SharedLibrary& library) {
    static MixerLibrary mixer{};
    // The chain stops at the first function that is missing, leaving the later pointers null.
    const bool complete =
        library.Find("Mix_OpenAudio", mixer.openAudio) && library.Find("Mix_CloseAudio", mixer.closeAudio) &&
        library.Find("Mix_QuerySpec", mixer.querySpec) &&
        library.Find("Mix_AllocateChannels", mixer.allocateChannels) &&
        library.Find("Mix_QuickLoad_RAW", mixer.quickLoadRaw) &&
        library.Find("Mix_FreeChunk", mixer.freeChunk) &&
        library.Find("Mix_PlayChannel", mixer.playChannel) &&
        library.Find("Mix_HaltChannel", mixer.haltChannel) && library.Find("Mix_Playing", mixer.playing) &&
        library.Find("Mix_Volume", mixer.volume);
    return complete ? &mixer : nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::Get(std::string* why) {
    // Static so that the library stays open after Get returns, since the pointers in the table
    // lead into its code.
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static const MixerLibrary* const mixer = Resolve(library);
    if (!mixer && why) *why = library.Error();
    return mixer;
}

} // namespace engine
