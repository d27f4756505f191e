#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace tn {
struct MixerLibrary;
}

// The sound device through SDL_mixer. One-shots take any free channel of a pool large enough
// for a burst of them; each source's main sound (a loop, mostly) gets a channel of its own, kept
// until it is stopped or has ended. Clips are decoded once per file.
namespace tn {

class SdlAudio final : public AudioBackend {
public:
    static constexpr int kOneShotChannels = 24;
    static constexpr int kMainChannels = 8;

    // The device, or null when there is none (a headless machine): the game then runs silent,
    // which the log says once.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void playOneShot(uint64_t sourceId, const AudioClip& clip, float volume) override;
    void play(uint64_t sourceId, const AudioClip& clip, bool loop, float volume) override;
    void stop(uint64_t sourceId) override;
    void setVolume(uint64_t sourceId, float volume) override;
    void pauseAll() override;
    void resumeAll() override;

    // Channels sounding now (for tests and the log).
    int playingChannels() const;

private:
    explicit SdlAudio(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunk(const AudioClip& clip);
    // The source's own channel, taking a free main channel if it has none; -1 when all are busy.
    int mainChannel(uint64_t sourceId);

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
    std::map<uint64_t, int> mainChannels_;      // source -> channel 0 .. kMainChannels-1
};

}  // namespace tn
