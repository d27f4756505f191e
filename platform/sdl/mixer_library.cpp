/*
 * Opens the SDL_mixer library at run time and fills a table with its functions, on the first call
 * of mixerLibrary(). load() stops at the first function it can't find, and callers then get null
 * and never a table with holes. The outcome is kept, so a failed load isn't tried again.
 */
#include "platform/sdl/mixer_library.h"

#include <SDL.h>

namespace tn {
namespace {

#ifdef __ANDROID__
constexpr const char* kFile = "libSDL2_mixer.so";
#else
constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
#endif

// F is taken from the field passed in, so each pointer has the type the SDL_mixer header declares.
template <class F>
bool find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

MixerLibrary load(bool& ok) {
    MixerLibrary m{};
    void* library = SDL_LoadObject(kFile);  // kept: the game never unloads it
    ok = library && find(library, "Mix_OpenAudio", m.openAudio) &&
         find(library, "Mix_CloseAudio", m.closeAudio) &&
         find(library, "Mix_AllocateChannels", m.allocateChannels) &&
         find(library, "Mix_ReserveChannels", m.reserveChannels) &&
         find(library, "Mix_LoadWAV_RW", m.loadWavRw) &&
         find(library, "Mix_FreeChunk", m.freeChunk) &&
         find(library, "Mix_PlayChannelTimed", m.playChannelTimed) &&
         find(library, "Mix_HaltChannel", m.haltChannel) &&
         find(library, "Mix_Playing", m.playing) && find(library, "Mix_Volume", m.volume) &&
         find(library, "Mix_Pause", m.pause) && find(library, "Mix_Resume", m.resume);
    return m;
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    // Must stand before `library`, whose initialiser writes to it. C++ runs that initialiser once,
    // even when several threads call together.
    static bool ok = false;
    static const MixerLibrary library = load(ok);
    return ok ? &library : nullptr;
}

}  // namespace tn
