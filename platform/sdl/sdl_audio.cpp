#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace tn {
namespace {

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::line(std::string("audio: no sound device (") + SDL_GetError() + "), running silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::line(std::string("audio: no sound device (") + Mix_GetError() + "), running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMainChannels + kOneShotChannels);
    Mix_ReserveChannels(kMainChannels);  // one-shots never take a main channel
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    const std::optional<std::string> bytes = clip.files->read(clip.file);
    // Decoded into the chunk's own memory: the bytes may go.
    Mix_Chunk* c =
        bytes
            ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : nullptr;
    if (!bytes)
        Log::line("audio: cannot read " + clip.file);
    else if (!c)
        Log::line("audio: cannot decode " + clip.file + ": " + Mix_GetError());
    chunks_[clip.file] = c;
    return c;
}

int SdlAudio::mainChannel(uint64_t sourceId) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end()) return it->second;
    // A channel whose sound has ended is free again.
    std::erase_if(mainChannels_, [](auto& kv) { return !Mix_Playing(kv.second); });
    for (int ch = 0; ch < kMainChannels; ++ch) {
        bool taken = std::any_of(mainChannels_.begin(), mainChannels_.end(),
                                 [ch](auto& kv) { return kv.second == ch; });
        if (!taken) return mainChannels_[sourceId] = ch;
    }
    return -1;
}

void SdlAudio::playOneShot(uint64_t, const AudioClip& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) {
        Log::line("audio: every channel busy, " + clip.name + " not played");
        return;
    }
    Mix_Volume(ch, mixVolume(volume));
}

void SdlAudio::play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = mainChannel(sourceId);
    if (ch < 0) {
        Log::line("audio: every main channel busy, " + clip.name + " not played");
        return;
    }
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void SdlAudio::stop(uint64_t sourceId) {
    auto it = mainChannels_.find(sourceId);
    if (it == mainChannels_.end()) return;
    Mix_HaltChannel(it->second);
    mainChannels_.erase(it);
}

void SdlAudio::setVolume(uint64_t sourceId, float volume) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end())
        Mix_Volume(it->second, mixVolume(volume));
}

void SdlAudio::pauseAll() {
    Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
    Mix_Resume(-1);
}

int SdlAudio::playingChannels() const {
    return Mix_Playing(-1);
}

}  // namespace tn
