#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "platform/sdl/mixer_library.h"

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
    const MixerLibrary* mix = mixerLibrary();
    // The clips are mono: a mono mix keeps them as they are, at half the memory and mixing.
    if (!mix || mix->openAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::line(std::string("audio: no sound device (") + SDL_GetError() + "), running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->allocateChannels(kMainChannels + kOneShotChannels);
    mix->reserveChannels(kMainChannels);  // one-shots never take a main channel
    return std::unique_ptr<SdlAudio>(new SdlAudio(*mix));
}

SdlAudio::~SdlAudio() {
    mix_.haltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) mix_.freeChunk(c);
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    const std::optional<std::string> bytes = clip.files->read(clip.file);
    // Decoded into the chunk's own memory: the bytes may go.
    Mix_Chunk* c =
        bytes
            ? mix_.loadWavRw(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : nullptr;
    if (!bytes)
        Log::line("audio: cannot read " + clip.file);
    else if (!c)
        Log::line("audio: cannot decode " + clip.file + ": " + SDL_GetError());
    chunks_[clip.file] = c;
    return c;
}

int SdlAudio::mainChannel(uint64_t sourceId) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end()) return it->second;
    // A channel whose sound has ended is free again.
    std::erase_if(mainChannels_, [this](auto& kv) { return !mix_.playing(kv.second); });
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
    int ch = playOn(-1, c, false);
    if (ch < 0) {
        Log::line("audio: every channel busy, " + clip.name + " not played");
        return;
    }
    mix_.volume(ch, mixVolume(volume));
}

void SdlAudio::play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = mainChannel(sourceId);
    if (ch < 0) {
        Log::line("audio: every main channel busy, " + clip.name + " not played");
        return;
    }
    mix_.volume(ch, mixVolume(volume));
    playOn(ch, c, loop);
}

int SdlAudio::playOn(int channel, Mix_Chunk* c, bool loop) {
    int ch = mix_.playChannelTimed(channel, c, loop ? -1 : 0, -1);
    if (ch < 0) return -1;
    if (played_.size() <= size_t(ch)) played_.resize(size_t(ch) + 1, nullptr);
    played_[size_t(ch)] = c;
    return ch;
}

void SdlAudio::sceneStarted() {
    // A clip that could not be decoded stays known, so that it is said once.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool sounding = !it->second;
        for (size_t ch = 0; ch < played_.size() && !sounding; ++ch)
            sounding = played_[ch] == it->second && mix_.playing(int(ch));
        if (sounding) {
            ++it;
            continue;
        }
        mix_.freeChunk(it->second);
        std::replace(played_.begin(), played_.end(), it->second, static_cast<Mix_Chunk*>(nullptr));
        it = chunks_.erase(it);
    }
}

void SdlAudio::stop(uint64_t sourceId) {
    auto it = mainChannels_.find(sourceId);
    if (it == mainChannels_.end()) return;
    mix_.haltChannel(it->second);
    mainChannels_.erase(it);
}

void SdlAudio::setVolume(uint64_t sourceId, float volume) {
    if (auto it = mainChannels_.find(sourceId); it != mainChannels_.end())
        mix_.volume(it->second, mixVolume(volume));
}

void SdlAudio::pauseAll() {
    mix_.pause(-1);
}

void SdlAudio::resumeAll() {
    mix_.resume(-1);
}

int SdlAudio::playingChannels() const {
    return mix_.playing(-1);
}

}  // namespace tn
