#include "engine/audio/mixer_library.h"

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace engine {

namespace {

const MixerLibrary* Open() {
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixerLibrary mixer{};
    const bool complete =
        library.Find("Mix_OpenAudio", mixer.openAudio) && library.Find("Mix_CloseAudio", mixer.closeAudio) &&
        library.Find("Mix_QuerySpec", mixer.querySpec) &&
        library.Find("Mix_AllocateChannels", mixer.allocateChannels) &&
        library.Find("Mix_QuickLoad_RAW", mixer.quickLoadRaw) &&
        library.Find("Mix_FreeChunk", mixer.freeChunk) &&
        library.Find("Mix_PlayChannel", mixer.playChannel) &&
        library.Find("Mix_HaltChannel", mixer.haltChannel) && library.Find("Mix_Playing", mixer.playing) &&
        library.Find("Mix_Volume", mixer.volume);
    if (!complete) {
        Log::Warning("Audio: " + library.Error() + "; sounds stay silent");
        return nullptr;
    }
    return &mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const MixerLibrary* const library = Open();
    return library;
}

} // namespace engine
