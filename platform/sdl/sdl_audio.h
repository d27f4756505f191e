#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace tn {
struct MixerLibrary;
}

// The sound device through SDL_mixer, in mono as the game's clips are. One-shots take any free
// channel of a pool large enough for a burst of them; each source's main sound (a loop, mostly)
// gets a channel of its own, kept until it is stopped or has ended. A clip is decoded when it
// is first played and kept until a scene starts while it is not sounding.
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
    void sceneStarted() override;

    // Channels sounding now (for tests and the log).
    int playingChannels() const;
    // Clips kept (decoded, or known not to decode).
    size_t clipsKept() const { return chunks_.size(); }

private:
    explicit SdlAudio(const MixerLibrary& mix) : mix_(mix) {}
    Mix_Chunk* chunk(const AudioClip& clip);
    // The source's own channel, taking a free main channel if it has none; -1 when all are busy.
    int mainChannel(uint64_t sourceId);
    // Plays `c` on `channel` (-1: any free one); the channel, or -1 when none was free.
    int playOn(int channel, Mix_Chunk* c, bool loop);

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
    std::map<uint64_t, int> mainChannels_;      // source -> channel 0 .. kMainChannels-1
    std::vector<Mix_Chunk*> played_;            // by channel: the clip it played last
};

}  // namespace tn
