#pragma once
#include <SDL_mixer.h>

// SDL_mixer, loaded when the sound device opens rather than at start: it and its codecs are a
// quarter of the game's shared libraries, and the first frame needs none of them.
namespace tn {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_ReserveChannels) reserveChannels;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
};

// The library's functions, loaded on the first call and kept for the process; null (with
// SDL_GetError saying why) when it cannot be loaded.
const MixerLibrary* mixerLibrary();

}  // namespace tn
